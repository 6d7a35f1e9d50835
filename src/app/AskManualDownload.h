#pragma once

#include <QWidget>

// The question under the help button: open the user manual from the maker's web site?
class AskManualDownload : public QWidget {
    Q_OBJECT

public:
    explicit AskManualDownload(QWidget* parent = nullptr);

    // Opens the manual in the browser, then asks to be closed.
    void yesClick();
    void cancelClick();

signals:
    void closeRequested();
};
