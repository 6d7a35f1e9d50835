/*
 * Turns the title of an import field into the name shown to the user, in the language in force at
 * the call. A title is looked up in a fixed table first, then tried as a numbered tag and as a
 * lettered custom field; one that matches none of these comes back unchanged. The table holds
 * untranslated source texts and the translation is made at the lookup, so a change of language
 * needs no rebuilding.
 */
#include "CsvFieldNames.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP calls. These mark a text for translation
// but return it as it is; looked up under another context, it would not be found and the source
// text would show.
const char* const kContext = "CsvFieldNames";

// The fixed fields by title; the numbered tags and the unlabelled custom fields follow below.
const QHash<QString, const char*>& fixedNames()
{
    // Built at the first call and then kept. The values point to string literals, which last as
    // long as the program.
    static const QHash<QString, const char*> names = {
        {QStringLiteral("SB_Name"), QT_TRANSLATE_NOOP("CsvFieldNames", "Name")},
        {QStringLiteral("Description"), QT_TRANSLATE_NOOP("CsvFieldNames", "Description")},
        {QStringLiteral("Serial number"), QT_TRANSLATE_NOOP("CsvFieldNames", "Serial number")},
        {QStringLiteral("Quantity"), QT_TRANSLATE_NOOP("CsvFieldNames", "Quantity")},
        {QStringLiteral("Year built"), QT_TRANSLATE_NOOP("CsvFieldNames", "Year built")},
        {QStringLiteral("Make"), QT_TRANSLATE_NOOP("CsvFieldNames", "Make")},
        {QStringLiteral("Model"), QT_TRANSLATE_NOOP("CsvFieldNames", "Model")},
        {QStringLiteral("Condition"), QT_TRANSLATE_NOOP("CsvFieldNames", "Condition")},
        {QStringLiteral("Warranty issuer"), QT_TRANSLATE_NOOP("CsvFieldNames", "Warranty issuer")},
        {QStringLiteral("Warranty contract"),
         QT_TRANSLATE_NOOP("CsvFieldNames", "Warranty contract")},
        {QStringLiteral("Warranty term"), QT_TRANSLATE_NOOP("CsvFieldNames", "Warranty term")},
        {QStringLiteral("Purchased from"), QT_TRANSLATE_NOOP("CsvFieldNames", "Purchased from")},
        {QStringLiteral("Purchase date"), QT_TRANSLATE_NOOP("CsvFieldNames", "Purchase date")},
        {QStringLiteral("Price"), QT_TRANSLATE_NOOP("CsvFieldNames", "Price")},
        {QStringLiteral("Replacement cost"),
         QT_TRANSLATE_NOOP("CsvFieldNames", "Replacement cost")},
        {QStringLiteral("Property address"),
         QT_TRANSLATE_NOOP("CsvFieldNames", "Property address")},
        {QStringLiteral("Property manager"),
         QT_TRANSLATE_NOOP("CsvFieldNames", "Property manager")},
        {QStringLiteral("Floor area"), QT_TRANSLATE_NOOP("CsvFieldNames", "Floor area")},
        {QStringLiteral("Lot area"), QT_TRANSLATE_NOOP("CsvFieldNames", "Lot area")},
        {QStringLiteral("Notes"), QT_TRANSLATE_NOOP("CsvFieldNames", "Notes")},
        {QStringLiteral("Location"), QT_TRANSLATE_NOOP("CsvFieldNames", "Location")},
        {QStringLiteral("Room"), QT_TRANSLATE_NOOP("CsvFieldNames", "Room")},
        {QStringLiteral("Collection"), QT_TRANSLATE_NOOP("CsvFieldNames", "Collection")},
        {QStringLiteral("Heir"), QT_TRANSLATE_NOOP("CsvFieldNames", "Heir")},
        {QStringLiteral("Image name"), QT_TRANSLATE_NOOP("CsvFieldNames", "Image name")}};
    return names;
}

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

QString CsvFieldNames::displayName(const QString& title)
{
    // A title that is not in the table gives a null pointer and goes on to the patterns below.
    if (const char* name = fixedNames().value(title))
        return translated(name);
    // Anchored at both ends: "Tag10" captures 10, while "Tag0" and "Tag11" do not match and are
    // returned as they are.
    static const QRegularExpression tag(QStringLiteral("^Tag([1-9]|10)$"));
    if (const QRegularExpressionMatch match = tag.match(title); match.hasMatch())
        return translated(QT_TRANSLATE_NOOP("CsvFieldNames", "Tag %1")).arg(match.captured(1));
    static const QRegularExpression custom(QStringLiteral("^Custom([A-G])$"));
    // The letter goes in through %1, so that a translation can put it where its word order needs
    // it.
    if (const QRegularExpressionMatch match = custom.match(title); match.hasMatch())
        return translated(QT_TRANSLATE_NOOP("CsvFieldNames", "Custom field %1"))
            .arg(match.captured(1));
    return title;
}
