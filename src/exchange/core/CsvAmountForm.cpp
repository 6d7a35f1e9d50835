#include "CsvAmountForm.h"

#include "CsvCells.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// The money form that the locales with one decimal mark and one group separator share: the
// currency symbols they write before the amount and after it, and their ISO codes, which may
// stand on either side.
struct MoneyForm {
    QChar decimal;
    QChar group; // a space stands for every kind of space, an apostrophe for every apostrophe
    QSet<QString> before;
    QSet<QString> after;
    QSet<QString> codes;
};

// Spreadsheets and locales group digits with plain, no-break or narrow spaces, and with straight
// or curly apostrophes.
QChar kindOf(QChar c)
{
    if (c.isSpace())
        return u' ';
    if (c == u'\'' || c == QChar(0x2019))
        return u'\'';
    return c;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212);
}

QString withoutSpaces(QStringView text)
{
    QString kept;
    for (const QChar c : text)
        if (!c.isSpace())
            kept += c;
    return kept;
}

// Whether the locale writes its currency symbol ahead of the amount's first digit.
bool symbolBefore(const QLocale& locale, const QString& symbol)
{
    const QString text = locale.toCurrencyString(1.0);
    const qsizetype digit = std::find_if(text.cbegin(), text.cend(), isDigit) - text.cbegin();
    const qsizetype at = text.indexOf(symbol);
    return at >= 0 && at < digit;
}

// The forms of every locale that writes ASCII digits, once for the process.
const QList<MoneyForm>& moneyForms()
{
    static const QList<MoneyForm> forms = [] {
        QList<MoneyForm> all;
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : locales) {
            const QString decimal = locale.decimalPoint();
            const QString group = locale.groupSeparator();
            if (locale.zeroDigit() != u"0" || decimal.size() != 1 || group.size() != 1 ||
                kindOf(decimal.front()) == kindOf(group.front()))
                continue;
            const QChar mark = decimal.front();
            const QChar separator = kindOf(group.front());
            auto form = std::find_if(all.begin(), all.end(), [&](const MoneyForm& known) {
                return known.decimal == mark && known.group == separator;
            });
            if (form == all.end())
                form = all.insert(all.end(), MoneyForm{mark, separator, {}, {}, {}});
            if (const QString symbol = withoutSpaces(locale.currencySymbol()); !symbol.isEmpty())
                (symbolBefore(locale, locale.currencySymbol()) ? form->before : form->after)
                    .insert(symbol);
            if (const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
                !code.isEmpty())
                form->codes.insert(code);
        }
        return all;
    }();
    return forms;
}

// The form of the user's locale, or -1 when it is none of them.
qsizetype ownForm()
{
    const QLocale locale;
    const QList<MoneyForm>& forms = moneyForms();
    for (qsizetype i = 0; i < forms.size(); ++i)
        if (locale.decimalPoint() == forms.at(i).decimal && locale.groupSeparator().size() == 1 &&
            kindOf(locale.groupSeparator().front()) == forms.at(i).group)
            return i;
    return -1;
}

// The number of an amount's digits: the whole part grouped in threes (in twos before the last
// three, as India groups), a fraction after the decimal mark.
std::optional<double> numberOf(QStringView digits, const MoneyForm& form)
{
    QString plain;
    plain.reserve(digits.size());
    qsizetype run = 0; // digits since the start, the last separator or the decimal mark
    bool grouped = false;
    bool fraction = false;
    for (const QChar c : digits) {
        if (isDigit(c)) {
            plain += c;
            ++run;
        } else if (fraction) {
            return std::nullopt;
        } else if (c == form.decimal) {
            if (grouped && run != 3)
                return std::nullopt;
            plain += u'.';
            fraction = true;
            run = 0;
        } else if (kindOf(c) == form.group) {
            if (run == 0 || run > 3 || (grouped && run < 2))
                return std::nullopt;
            grouped = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && !fraction && run != 3)
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(plain, &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// Takes a minus sign off either end of the text beside the digits; false for a second sign.
bool takeSign(QString& affix, bool& negative)
{
    const bool first = !affix.isEmpty() && isMinus(affix.front());
    const bool last = !first && !affix.isEmpty() && isMinus(affix.back());
    if (!first && !last)
        return true;
    if (negative)
        return false;
    negative = true;
    affix.remove(first ? 0 : affix.size() - 1, 1);
    return true;
}

// An amount as a locale of the form writes it: its symbol or code on the side where such a
// locale puts it (either side inside parentheses, where the negative format "(¤00.0)" puts
// it before), a minus sign or parentheses for a negative amount.
std::optional<double> readIn(const QString& cell, const MoneyForm& form)
{
    QStringView text = QStringView(cell).trimmed();
    const bool parenthesised = text.size() > 2 && text.front() == u'(' && text.back() == u')';
    if (parenthesised)
        text = text.mid(1, text.size() - 2);
    const auto first = std::find_if(text.cbegin(), text.cend(), isDigit);
    if (first == text.cend())
        return std::nullopt;
    const qsizetype from = first - text.cbegin();
    const qsizetype to = text.crend() - std::find_if(text.crbegin(), text.crend(), isDigit);
    QString prefix = withoutSpaces(text.left(from));
    QString suffix = withoutSpaces(text.mid(to));
    bool negative = parenthesised;
    if (!takeSign(prefix, negative) || !takeSign(suffix, negative))
        return std::nullopt;
    const auto writes = [&form, parenthesised](const QString& affix, const QSet<QString>& side) {
        return affix.isEmpty() || form.codes.contains(affix) || side.contains(affix) ||
               (parenthesised && (form.before.contains(affix) || form.after.contains(affix)));
    };
    if ((!prefix.isEmpty() && !suffix.isEmpty()) || !writes(prefix, form.before) ||
        !writes(suffix, form.after))
        return std::nullopt;
    const std::optional<double> number = numberOf(text.mid(from, to - from), form);
    if (!number)
        return std::nullopt;
    return *number == 0 ? 0.0 : (negative ? -*number : *number);
}

// Whether the cell's amount could read as two: its digits hold one point or comma and nothing
// else, as a decimal mark or as a group of three after one to three digits. Every other cell
// reads alike in every form that reads it.
bool couldReadTwoWays(const QString& cell)
{
    const auto first = std::find_if(cell.cbegin(), cell.cend(), isDigit);
    const auto last = std::find_if(cell.crbegin(), cell.crend(), isDigit);
    if (first == cell.cend())
        return false;
    const QStringView digits(first, last.base());
    const qsizetype mark =
        std::find_if_not(digits.cbegin(), digits.cend(), isDigit) - digits.cbegin();
    if (mark == 0 || mark > 3 || digits.size() - mark - 1 != 3)
        return false;
    const QChar separator = digits.at(mark);
    return (separator == u'.' || separator == u',') &&
           std::all_of(digits.cbegin() + mark + 1, digits.cend(), isDigit);
}

// The distinct amounts the forms read the cell as; an unread one counts as none.
QList<double> readingsOf(const QString& cell, const QList<qsizetype>& forms)
{
    QList<double> readings;
    for (const qsizetype form : forms)
        if (const std::optional<double> value = readIn(cell, moneyForms().at(form));
            value && !readings.contains(*value))
            readings.append(*value);
    return readings;
}

bool readsTwoWaysIn(const QString& cell, const QList<qsizetype>& forms)
{
    return couldReadTwoWays(cell) && readingsOf(cell, forms).size() > 1;
}

bool anyReadsTwoWays(const QList<QString>& cells, const QList<qsizetype>& forms)
{
    return std::any_of(cells.cbegin(), cells.cend(),
                       [&](const QString& cell) { return readsTwoWaysIn(cell, forms); });
}

} // namespace

// The user's own form, unless forms of other locales read more of the cells. A tie goes to the
// user's form when the locale's own separators are among the best and the best read every cell
// alike; an English "1,234" beside "12.50" reads as 1234 under German rules, as only the
// English form reads both. Where the best read a cell as two amounts, the decimal mark given
// keeps the forms that write it; without one, such cells are read by none. A cell that the
// forms kept read differently is read by none.
CsvAmountForm CsvAmountForm::of(const QList<QString>& cells, QChar decimalMark)
{
    qsizetype own = 0;
    for (const QString& cell : cells)
        if (CsvCells::money(cell))
            ++own;
    const QList<MoneyForm>& forms = moneyForms();
    const qsizetype local = ownForm();
    QList<qsizetype> counts(forms.size(), 0);
    const auto countAll = [&](qsizetype form) {
        for (const QString& cell : cells)
            counts[form] += readIn(cell, forms.at(form)) ? 1 : 0;
    };
    if (local >= 0) {
        countAll(local);
        // The common case, a file in the user's form that tells it, takes no look at the
        // other forms.
        if (own == cells.size() && counts.at(local) == own &&
            std::none_of(cells.cbegin(), cells.cend(), couldReadTwoWays))
            return {};
    }
    for (qsizetype i = 0; i < forms.size(); ++i)
        if (i != local)
            countAll(i);
    const qsizetype most = forms.isEmpty() ? 0 : *std::max_element(counts.cbegin(), counts.cend());
    QList<qsizetype> best;
    for (qsizetype i = 0; i < forms.size(); ++i)
        if (counts.at(i) == most)
            best.append(i);
    if (own > most)
        return {};
    const QList<qsizetype> chosen = own == most && best.contains(local) ? QList<qsizetype>() : best;
    if (!anyReadsTwoWays(cells, best))
        return CsvAmountForm(chosen);
    QList<qsizetype> marked;
    for (const qsizetype form : std::as_const(best))
        if (forms.at(form).decimal == decimalMark)
            marked.append(form);
    return marked.isEmpty() ? CsvAmountForm(chosen, best) : CsvAmountForm(marked);
}

bool CsvAmountForm::readsTwoWays(const QString& cell) const
{
    return !m_twoWayForms.isEmpty() && readsTwoWaysIn(cell, m_twoWayForms);
}

std::optional<double> CsvAmountForm::read(const QString& cell) const
{
    if (readsTwoWays(cell))
        return std::nullopt;
    if (m_forms.isEmpty())
        return CsvCells::money(cell);
    if (cell.isEmpty())
        return std::nullopt;
    const QList<MoneyForm>& forms = moneyForms();
    const std::optional<double> value = readIn(cell, forms.at(m_forms.first()));
    for (qsizetype i = 1; i < m_forms.size(); ++i)
        if (readIn(cell, forms.at(m_forms.at(i))) != value)
            return std::nullopt;
    return value;
}
