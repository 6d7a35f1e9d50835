#pragma once

#include "QuestionContent.h"

// The question of the welcome sheet: replace the inventory by the sample inventory? OK posts
// "LoadSampleData" before closing. When the primary inventory holds items, the question says
// how many, and Cancel is the default button, with the focus.
class AskSampleData : public QuestionContent {
    Q_OBJECT

public:
    explicit AskSampleData(qsizetype primaryItems = 0, QWidget* parent = nullptr);

    void okActionClick() override;
};
