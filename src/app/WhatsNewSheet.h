#pragma once

#include <QDialog>

class QTextBrowser;
class QUrl;

// The what's-new sheet: the page of the running version's news and a close button.
class WhatsNewSheet : public QDialog {
    Q_OBJECT

public:
    explicit WhatsNewSheet(QWidget* parent = nullptr);

    QTextBrowser* whatsNewWV() const { return m_whatsNewWV; }
    void showPage(const QUrl& page);

private:
    QTextBrowser* m_whatsNewWV;
};
