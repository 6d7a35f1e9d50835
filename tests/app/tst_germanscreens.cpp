// Each screen of the main window in German, as the application loads its translation, over the
// sample inventory: no text shown is an English text of the application whose translation
// differs, which would mean that text was never looked up in the translation.
#include "GermanSampleShell.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

// The English texts of the translation file whose German differs from them.
QSet<QString> translatedEnglishTexts()
{
    QSet<QString> english;
    QFile file(QStringLiteral(TRANSLATION_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return english;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString german = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!german.isEmpty() && german != source)
                english.insert(source);
        }
    }
    return english;
}

// What a person reads of a text: no markup, no shortcut marks, no surrounding blanks.
QString readable(QString text)
{
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    return text.remove(QLatin1Char('&')).trimmed();
}

// A text put in brackets or quotes, as the window title holds the inventory's name: what is
// inside them.
QString enclosed(const QString& text)
{
    static const QRegularExpression brackets(QStringLiteral("^[(\"](.*)[)\"]$"));
    return brackets.match(readable(text)).captured(1);
}

// The texts of every control shown in the window, each with what shows it.
QList<std::pair<QString, QString>> shownTexts(QWidget* window)
{
    QList<std::pair<QString, QString>> shown{{window->windowTitle(), QStringLiteral("title")}};
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        const QString kind = QString::fromLatin1(control->metaObject()->className()) +
                             QLatin1Char(' ') + control->objectName();
        if (const auto* label = qobject_cast<QLabel*>(control))
            shown.append({label->text(), kind});
        else if (const auto* button = qobject_cast<QAbstractButton*>(control))
            shown.append({button->text(), kind});
        else if (const auto* field = qobject_cast<QLineEdit*>(control))
            shown.append({field->placeholderText(), kind});
        else if (const auto* tabs = qobject_cast<QTabBar*>(control))
            for (int tab = 0; tab < tabs->count(); ++tab)
                shown.append({tabs->tabText(tab), kind});
    }
    return shown;
}

} // namespace

class TestGermanScreens : public QObject {
    Q_OBJECT

    GermanSampleShell m_shell;
    QSet<QString> m_english;

private Q_SLOTS:
    void initTestCase()
    {
        m_english = translatedEnglishTexts();
        QVERIFY(m_english.size() > 100);
        m_shell.start();
    }
    void cleanupTestCase() { m_shell.stop(); }

    void noEnglishTextIsShown_data() { GermanSampleShell::addSectionRows(); }
    void noEnglishTextIsShown()
    {
        QFETCH(Section, section);
        m_shell.show(section);
        QTest::qWait(50); // screens fill their lists from the event loop
        QStringList english;
        for (const auto& [text, shownBy] : shownTexts(m_shell.delegate->window()))
            if (m_english.contains(readable(text)) || m_english.contains(enclosed(text)))
                english.append(QStringLiteral("%1 \"%2\"").arg(shownBy, readable(text)));
        english.removeDuplicates();
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestGermanScreens)
#include "tst_germanscreens.moc"
