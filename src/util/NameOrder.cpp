#include "NameOrder.h"

#include <QCollator>
#include <QLocale>

namespace {

// The collator of this thread for the default locale, made anew when that changes.
const QCollator& collator()
{
    thread_local QLocale madeFor = QLocale::c();
    thread_local std::optional<QCollator> made;
    const QLocale locale;
    if (!made || locale != madeFor) {
        // The C locale's collation compares code points: "Ä" after "z", "a" apart from "A".
        made.emplace(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
        made->setCaseSensitivity(Qt::CaseInsensitive);
        made->setNumericMode(true);
        madeFor = locale;
    }
    return *made;
}

} // namespace

int NameOrder::compare(QStringView a, QStringView b)
{
    return collator().compare(a, b);
}

NameOrder::Key NameOrder::key(const QString& name)
{
    return Key(collator().sortKey(name));
}

NameOrder::KeyMaker::KeyMaker() : m_collator(collator()) {}

NameOrder::Key NameOrder::KeyMaker::key(const QString& name) const
{
    return Key(m_collator.sortKey(name));
}
