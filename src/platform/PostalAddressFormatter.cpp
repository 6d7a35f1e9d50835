#include "PostalAddressFormatter.h"

#include <QHash>
#include <QStringList>

#include <utility>

namespace {

using Territory = QLocale::Territory;

// The lines that follow the street lines, with "%C" for the place (locality), "%S" for the
// region and "%Z" for the postcode; the text between two of them separates them when both are
// there.
using PlaceLines = QStringList;

const PlaceLines& placeLinesOf(Territory territory)
{
    static const PlaceLines european{QStringLiteral("%Z %C"), QStringLiteral("%S")};
    static const QHash<Territory, PlaceLines> lines{
        {QLocale::UnitedStates, {QStringLiteral("%C, %S %Z")}},
        {QLocale::PuertoRico, {QStringLiteral("%C, %S %Z")}},
        {QLocale::Canada, {QStringLiteral("%C %S %Z")}},
        {QLocale::Australia, {QStringLiteral("%C %S %Z")}},
        {QLocale::NewZealand, {QStringLiteral("%C %Z"), QStringLiteral("%S")}},
        {QLocale::UnitedKingdom,
         {QStringLiteral("%C"), QStringLiteral("%S"), QStringLiteral("%Z")}},
        {QLocale::Ireland, {QStringLiteral("%C"), QStringLiteral("%S"), QStringLiteral("%Z")}},
        {QLocale::Russia, {QStringLiteral("%C"), QStringLiteral("%S"), QStringLiteral("%Z")}},
        {QLocale::SouthAfrica, {QStringLiteral("%C"), QStringLiteral("%S"), QStringLiteral("%Z")}},
        {QLocale::Japan, {QStringLiteral("%C, %S %Z")}},
        {QLocale::SouthKorea, {QStringLiteral("%C, %S %Z")}},
        {QLocale::China, {QStringLiteral("%C, %S %Z")}},
        {QLocale::India, {QStringLiteral("%C %Z"), QStringLiteral("%S")}},
        {QLocale::Brazil, {QStringLiteral("%C - %S"), QStringLiteral("%Z")}},
        {QLocale::Mexico, {QStringLiteral("%Z %C, %S")}},
        {QLocale::Italy, {QStringLiteral("%Z %C %S")}},
        {QLocale::Singapore, {QStringLiteral("%C %Z")}},
    };
    const auto found = lines.constFind(territory);
    return found == lines.cend() ? european : *found;
}

// One place line with the address's parts in it: each part that is not blank, joined to the
// one before it by the text that stands before it in the line.
QString placeLine(const QString& line, const PostalAddress& address)
{
    QString text;
    QString separator;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) != u'%' || i + 1 == line.size()) {
            separator += line.at(i);
            continue;
        }
        const QChar token = line.at(++i);
        const QString& part = token == u'C'   ? address.locality
                              : token == u'S' ? address.region
                                              : address.postalCode;
        const QString value = part.trimmed();
        if (!value.isEmpty())
            text += (text.isEmpty() ? QString() : separator) + value;
        separator.clear();
    }
    return text;
}

// A country's name as the table below keys it: case folded, without dots and with single
// spaces, so that "U.S.A." and "usa" are one.
QString keyOf(const QString& name)
{
    QString key = name.toCaseFolded();
    key.remove(u'.');
    return key.simplified();
}

// Names people write that are neither Qt's English name nor a country's own: abbreviations and
// the German names of the countries whose addresses are laid out otherwise.
const std::pair<const char*, Territory> kAliases[] = {
    {"USA", QLocale::UnitedStates},
    {"US", QLocale::UnitedStates},
    {"United States of America", QLocale::UnitedStates},
    {"America", QLocale::UnitedStates},
    {"Vereinigte Staaten", QLocale::UnitedStates},
    {"Vereinigte Staaten von Amerika", QLocale::UnitedStates},
    {"UK", QLocale::UnitedKingdom},
    {"Great Britain", QLocale::UnitedKingdom},
    {"Britain", QLocale::UnitedKingdom},
    {"England", QLocale::UnitedKingdom},
    {"Scotland", QLocale::UnitedKingdom},
    {"Wales", QLocale::UnitedKingdom},
    {"Northern Ireland", QLocale::UnitedKingdom},
    {"Vereinigtes Königreich", QLocale::UnitedKingdom},
    {"Großbritannien", QLocale::UnitedKingdom},
    {"Kanada", QLocale::Canada},
    {"Australien", QLocale::Australia},
    {"Neuseeland", QLocale::NewZealand},
    {"Irland", QLocale::Ireland},
    {"Russland", QLocale::Russia},
    {"Südafrika", QLocale::SouthAfrica},
    {"Korea", QLocale::SouthKorea},
    {"Südkorea", QLocale::SouthKorea},
    {"Indien", QLocale::India},
    {"Brasilien", QLocale::Brazil},
    {"Mexiko", QLocale::Mexico},
    {"Italien", QLocale::Italy},
};

QHash<QString, Territory> makeCountries()
{
    QHash<QString, Territory> countries;
    // Every locale's own name of its territory, then Qt's English names and the ISO codes.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales)
        if (locale.territory() != QLocale::AnyTerritory)
            countries.insert(keyOf(locale.nativeTerritoryName()), locale.territory());
    for (int value = 1; value <= int(QLocale::LastTerritory); ++value) {
        const auto territory = Territory(value);
        countries.insert(keyOf(QLocale::territoryToString(territory)), territory);
        countries.insert(keyOf(QLocale::territoryToCode(territory)), territory);
    }
    for (const auto& [name, territory] : kAliases)
        countries.insert(keyOf(QString::fromUtf8(name)), territory);
    countries.remove(QString());
    return countries;
}

} // namespace

QLocale::Territory PostalAddressFormatter::territoryOf(const QString& country)
{
    static const QHash<QString, Territory> countries = makeCountries();
    return countries.value(keyOf(country), QLocale::AnyTerritory);
}

QString PostalAddressFormatter::format(const PostalAddress& address)
{
    return format(address, QLocale().territory());
}

QString PostalAddressFormatter::format(const PostalAddress& address, QLocale::Territory region)
{
    QStringList lines;
    const auto add = [&lines](const QString& line) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    };
    add(address.poBox);
    add(address.extended);
    for (const QString& street : address.street.split(QLatin1Char('\n')))
        add(street);
    const Territory named = territoryOf(address.country);
    for (const QString& line : placeLinesOf(named == QLocale::AnyTerritory ? region : named))
        add(placeLine(line, address));
    add(address.country);
    return lines.join(QLatin1Char('\n'));
}
