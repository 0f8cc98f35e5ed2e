#pragma once

#include <QImage>
#include <QLineEdit>
#include <QString>

#include <string>

#include "image/bitmap.h"

// The one place where the window code turns Qt's values into the engines' and back: texts are
// UTF-8 in std::string, pictures are 24-bit Bitmaps.
namespace loxera {

inline std::string text_of(const QString& text) {
    return text.toStdString();
}

// What the field holds, as typed.
inline std::string text_of(const QLineEdit* edit) {
    return edit->text().toStdString();
}

inline QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

// The picture as a 32-bit QImage, a copy of its own.
inline QImage image_of(const Bitmap& picture) {
    return QImage(picture.data(), picture.width(), picture.height(),
                  static_cast<qsizetype>(picture.row_bytes()), QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace loxera
