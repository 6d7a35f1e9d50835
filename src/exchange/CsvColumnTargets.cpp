#include "CsvColumnTargets.h"

#include "store/data/QNData.h"

#include <QHash>

namespace {

const QString kLocationTitle = QStringLiteral("Location");

// Titles other programs give their columns, and the fields they are imported into.
const QHash<QString, QString>& aliases()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("Item"), QStringLiteral("SB_Name")},
        {QStringLiteral("Name"), QStringLiteral("SB_Name")},
        {QStringLiteral("Cost"), QStringLiteral("Price")},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
        {kLocationTitle, kLocationTitle},
        {QStringLiteral("Description"), QStringLiteral("Description")},
        {QStringLiteral("Serial Number"), QStringLiteral("Serial number")},
        {QStringLiteral("Category"), QStringLiteral("Tag1")},
        {QStringLiteral("Purchase Date"), QStringLiteral("Purchase date")},
        {QStringLiteral("Notes"), QStringLiteral("Notes")},
        {QStringLiteral("Purchased From"), QStringLiteral("Purchased from")}};
    return table;
}

struct ScreenName {
    const char* name;
    const char* target;
};

// The names the item's detail form, its editor, the import's field list and the reports show
// for the fields, in English and in the German of the translation; English names that are
// field titles as well are found as titles. A user who heads the columns of a spreadsheet as
// the screens name the fields finds them mapped. The numbered tags and the custom fields follow
// below; "Tags", a list of names, feeds no one tag field.
const ScreenName kScreenNames[] = {
    {"Year made", "Year built"},
    {"Issuer", "Warranty issuer"},
    {"Contract", "Warranty contract"},
    {"Term (months)", "Warranty term"},
    {"Purchase price", "Price"},
    {"Purchase Price", "Price"},
    {"Replacement Cost", "Replacement cost"},
    {"Address", "Property address"},

    {"Beschreibung", "Description"},
    {"Seriennummer", "Serial number"},
    {"Anzahl", "Quantity"},
    {"Baujahr", "Year built"},
    {"Hersteller", "Make"},
    {"Modell", "Model"},
    {"Zustand", "Condition"},
    {"Garantiegeber", "Warranty issuer"},
    {"Garantievertrag", "Warranty contract"},
    {"Vertrag", "Warranty contract"},
    {"Garantiedauer", "Warranty term"},
    {"Laufzeit (Monate)", "Warranty term"},
    {"Gekauft bei", "Purchased from"},
    {"Kaufdatum", "Purchase date"},
    {"Kaufpreis", "Price"},
    {"Wiederbeschaffung", "Replacement cost"},
    {"Wiederbeschaffungskosten", "Replacement cost"},
    {"Adresse", "Property address"},
    {"Adresse der Immobilie", "Property address"},
    {"Hausverwaltung", "Property manager"},
    {"Wohnfläche", "Floor area"},
    {"Grundstücksfläche", "Lot area"},
    {"Notizen", "Notes"},
    {"Ort", "Location"},
    {"Standort", "Location"},
    {"Raum", "Room"},
    {"Sammlung", "Collection"},
    {"Erbe", "Heir"},
    {"Bildname", "Image name"},
};

const QHash<QString, QString>& screenNames()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> names;
        for (const ScreenName& name : kScreenNames)
            names.insert(QString::fromUtf8(name.name), QString::fromUtf8(name.target));
        for (int n = 1; n <= 10; ++n) {
            const QString tag = QStringLiteral("Tag%1").arg(n);
            names.insert(QStringLiteral("Tag %1").arg(n), tag);
            names.insert(QStringLiteral("Schlagwort %1").arg(n), tag);
        }
        return names;
    }();
    return table;
}

// Custom field A to G (0 to 6) by the name the field list shows for one without a label, or -1.
int customFieldNamed(const QString& name)
{
    for (const QString& prefix : {QStringLiteral("Custom field "), QStringLiteral("Eigenes Feld ")})
        if (name.size() == prefix.size() + 1 && name.startsWith(prefix)) {
            const int field = name.back().unicode() - u'A';
            return field >= 0 && field < 7 ? field : -1;
        }
    return -1;
}

// The screens write a field's name with a colon after it.
QString withoutColon(const QString& title)
{
    return title.endsWith(u':') ? title.chopped(1).trimmed() : title;
}

} // namespace

QString CsvColumnTargets::targetOf(const QString& title, bool afterName, const Labels& labels)
{
    if (QNData::shared()->sbColumns.contains(title) && (title != kLocationTitle || afterName))
        return title;
    for (const QString& label : labels) {
        if (!label.isEmpty() && label == title)
            return label;
    }
    // The export titles a custom field without a label "Custom_A" to "Custom_G".
    for (int field = 0; field < 7; ++field)
        if (title == QStringLiteral("Custom_") + QChar(u'A' + field))
            return customTarget(field, labels);
    if (const QString alias = aliases().value(title); !alias.isEmpty())
        return alias;
    // The name without its colon is looked up whole, down to the screen names below.
    if (const QString name = withoutColon(title); name != title)
        return targetOf(name, afterName, labels);
    if (const int field = customFieldNamed(title); field >= 0)
        return customTarget(field, labels);
    return screenNames().value(title);
}

QString CsvColumnTargets::customTarget(int field, const Labels& labels)
{
    const QString& label = labels[size_t(field)];
    return label.isEmpty() ? QStringLiteral("Custom") + QChar(u'A' + field) : label;
}
