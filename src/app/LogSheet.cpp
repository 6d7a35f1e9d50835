/*
 * Fills a reusable sheet with log lines, each appended in a text format chosen by the words found
 * in it. Both display functions first make sure the sheet exists through showSheet(), then note in
 * m_shown which kind of log is in view, clear the text and append the lines. The clear button
 * later reads m_shown to decide which stored log to empty, so m_shown must match the text on
 * screen.
 */
#include "LogSheet.h"

#include "CommLogWindowController.h"
#include "store/data/QNData.h"
#include "util/ColorUtils.h"

#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QColor kOrange = QColor::fromRgbF(1, 0.5, 0);

// An invalid background, which is what the default QColor is, sets none, so the view's own colour
// shows through.
QTextCharFormat format(const QColor& text, const QColor& background = {}, qreal points = 11)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontStyleHint(QFont::TypeWriter);
    f.setFontPointSize(points);
    f.setForeground(text);
    if (background.isValid())
        f.setBackground(background);
    return f;
}

bool containsAny(const QString& line, std::initializer_list<const char*> words)
{
    // The match is case-sensitive and finds a word anywhere in the line: "error" in small letters
    // does not count as "Error".
    for (const char* word : words) {
        if (line.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

} // namespace

LogSheet::LogSheet(QWidget* mainWindow, CommLog commLog, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_commLog(std::move(commLog))
{
}

CommLogWindowController* LogSheet::commLogSheet() const
{
    return m_commLogSheet;
}

QTextEdit* LogSheet::commLogTextView() const
{
    return m_commLogSheet ? m_commLogSheet->textView() : nullptr;
}

// The first match wins, so the order of the tests matters: a line with both "=====" and "Bonjour
// Service" comes out white on orange, not blue.
QTextCharFormat LogSheet::communicationLineFormat(const QString& line)
{
    if (containsAny(line, {"=====", "Disconnecting"}))
        return format(Qt::white, kOrange);
    if (line.contains(QLatin1String("Bonjour Service")))
        return format(QColor::fromRgbF(0, 0, 1), QColor::fromRgbF(0.9, 0.91, 0.89));
    if (line.contains(QLatin1String("Wrote Payload ACK")))
        return format(QColor::fromRgbF(0.05, 0.97, 0.04), Qt::white, 12);
    return format(QColor::fromRgbF(0.11, 0.49, 0.98));
}

QTextCharFormat LogSheet::backupHeaderFormat()
{
    return format(kOrange);
}

QTextCharFormat LogSheet::backupLineFormat(const QString& line)
{
    if (containsAny(line, {"=====", "Error"}))
        return format(Qt::white, QColor::fromRgbF(1, 0, 0));
    return format(ColorUtils::colorFromHex(QStringLiteral("E0E0E0FF")));
}

void LogSheet::displayCommunicationLog()
{
    showSheet();
    // With no log the sheet still opens, but its text and m_shown stay as they were, so the two
    // still agree. The local pointer keeps the list alive during the loop.
    const std::shared_ptr<QStringList> log = m_commLog ? m_commLog() : nullptr;
    if (!log)
        return;
    m_shown = Shown::Communication;
    commLogTextView()->clear();
    for (const QString& line : *log)
        append(line, communicationLineFormat(line));
}

void LogSheet::displayBackupLog()
{
    showSheet();
    m_shown = Shown::Backup;
    commLogTextView()->clear();
    const QNData* store = QNData::shared();
    const QList<std::pair<QString, QStringList>> logs = {
        {QStringLiteral("-------------- OPEN LOG ----------------\n"), store->lastOpenLog()},
        {QStringLiteral("-------------- SAVE LOG ----------------\n"), store->lastSaveLog()},
        {QStringLiteral("\n\n-------------- BACKUP/EXPORT LOG ----------------\n"),
         store->backupLogArray()},
        {QStringLiteral("\n\n-------------- RESTORE LOG ----------------\n"),
         store->restoreLogArray()}};
    for (const auto& [header, lines] : logs) {
        append(header, backupHeaderFormat());
        for (const QString& line : lines)
            append(line, backupLineFormat(line));
    }
}

void LogSheet::closeCommLogSheet()
{
    if (m_commLogSheet)
        m_commLogSheet->reject();
}

void LogSheet::clearCommLogSheet()
{
    if (QTextEdit* view = commLogTextView())
        view->clear();
    if (m_shown == Shown::Backup) {
        QNData* store = QNData::shared();
        store->clearOpenLog();
        store->clearSaveLog();
        store->clearBackupLog();
        store->clearRestoreLog();
        return;
    }
    if (const std::shared_ptr<QStringList> log = m_commLog ? m_commLog() : nullptr)
        log->clear();
}

void LogSheet::showSheet()
{
    // The sheet is made at the first showing and reused; connecting in here keeps one click from
    // running a slot twice after a second showing.
    if (!m_commLogSheet) {
        m_commLogSheet = new CommLogWindowController(m_mainWindow);
        connect(m_commLogSheet->closeButton(), &QPushButton::clicked, this,
                &LogSheet::closeCommLogSheet);
        connect(m_commLogSheet->clearButton(), &QPushButton::clicked, this,
                &LogSheet::clearCommLogSheet);
    }
    m_commLogSheet->open();
}

void LogSheet::append(const QString& text, const QTextCharFormat& format)
{
    // A cursor of its own writes at the end, wherever the user's cursor stands. The explicit
    // format keeps a line from taking on the colours of the text before it.
    QTextCursor cursor(commLogTextView()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}
