#include "app/gui/locale_format.h"

#include <QLocale>

namespace loxera {

char locale_decimal_separator() {
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

}  // namespace loxera
