#pragma once

#include "controls/form_storage/persistent_object.h"

#include <QFont>
#include <QMetaProperty>

#include <functional>
#include <memory>

class QWidget;

namespace vendrok::controls {

// A font as settings files know it: seven published properties (Charset,
// Color, Height, Name, Pitch, Size, Style) read from and written to a Qt font
// at once. Qt keeps no character set and no "variable" pitch, and a widget's
// text colour lives in its palette; what Qt cannot hold is remembered on the
// holder, so a font read from a file is written back the same.
class FontProperties : public PersistentObject {
    Q_OBJECT
    Q_PROPERTY(int Charset READ Charset WRITE setCharset)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(TFontPitch Pitch READ Pitch WRITE setPitch)
    Q_PROPERTY(int Size READ Size WRITE setSize)
    Q_PROPERTY(TFontStyles Style READ Style WRITE setStyle)

public:
    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    // The font of a widget, its colour the palette's colour for the widget's
    // text.
    static std::unique_ptr<FontProperties> forWidget(QWidget* widget);
    // A QFont property of any object; its colour is only remembered.
    static std::unique_ptr<FontProperties> forProperty(QObject* holder, const QMetaProperty& property);

    int Charset() const;
    void setCharset(int charset);
    int Color() const;
    void setColor(int color);
    int Height() const;
    void setHeight(int height);
    QString Name() const;
    void setName(const QString& name);
    TFontPitch Pitch() const;
    void setPitch(TFontPitch pitch);
    int Size() const;
    void setSize(int size);
    TFontStyles Style() const;
    void setStyle(TFontStyles style);

private:
    FontProperties(QObject* holder, QByteArray memoryKey);

    QFont font() const { return getFont_(); }
    void changeFont(const std::function<void(QFont&)>& change);
    QVariant remembered(const char* what) const;
    void remember(const char* what, const QVariant& value);

    QObject* holder_;
    QByteArray memoryKey_;
    QWidget* widget_ = nullptr;
    std::function<QFont()> getFont_;
    std::function<void(const QFont&)> setFont_;
};

} // namespace vendrok::controls

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::controls::FontProperties::TFontStyles)
