#pragma once

class QWidget;

namespace vendrok::app {

// Character sets of fonts as settings files number them.
inline constexpr int kDefaultCharset = 1;
inline constexpr int kCyrillicCharset = 204;

// Qt's fonts carry no character set; the widget keeps it where the form
// storage reads and writes its font's Charset.
void setFontCharset(QWidget* widget, int charset);

} // namespace vendrok::app
