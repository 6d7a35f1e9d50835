#pragma once

#include "QuestionContent.h"

// The question of the welcome sheet: replace the inventory by the sample inventory? OK posts
// "LoadSampleData" before closing.
class AskSampleData : public QuestionContent {
    Q_OBJECT

public:
    explicit AskSampleData(QWidget* parent = nullptr);

    void okActionClick() override;
};
