#pragma once

#include "QuestionContent.h"

// The note on usage and crash data, opened by the help button beside the setting that switches
// it. OK and Cancel only close it.
class PrivacyPolicyVC : public QuestionContent {
    Q_OBJECT

public:
    explicit PrivacyPolicyVC(QWidget* parent = nullptr);
};
