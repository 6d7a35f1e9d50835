#pragma once

#include "QuestionContent.h"
#include "store/data/DeletionCounts.h"

// The question of the welcome sheet: replace the inventory by the sample inventory? OK posts
// "LoadSampleData" before closing. When the primary inventory holds items, the question says
// how many, the archived ones apart, and Cancel is the default button, with the focus.
class AskSampleData : public QuestionContent {
    Q_OBJECT

public:
    explicit AskSampleData(const DeletionCounts::Inventory& primaryItems = {},
                           QWidget* parent = nullptr);

    void okActionClick() override;
};
