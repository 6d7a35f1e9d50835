#include "PrintSettings.h"

#include <QPrinter>

QPrinter& PrintSettings::shared()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
