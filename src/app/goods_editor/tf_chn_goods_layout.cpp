/*
 * Builds the controls of the goods editing window and binds its keys. buildLayout creates the
 * widgets, keeps in members the ones that other methods use, and places them in one grid through a
 * running row counter, with a line of buttons beneath. buildActions ties function keys to the
 * button handlers and Alt+letter keys to fields, so it has to run after buildLayout, whose widget
 * pointers it copies. No goods record is loaded here: the fields start from fixed values, except
 * the date, which starts from the program's clock.
 */
#include "app/goods_editor/tf_chn_goods.h"

#include "app/common/escape_to_close.h"
#include "app/common/spin_setup.h"
#include "app/goods_editor/editor_limits.h"
#include "app/goods_editor/editor_widgets.h"
#include "app/main_window/help_pages.h"
#include "app/program/program.h"

#include "controls/dates/date_edit.h"
#include "controls/edits/currency_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "platform/ui/timer.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace vendrok::app {

namespace {

// The top is six nines, which agrees with the 6 passed to makeSpinEdit for this field; change the
// two together.
constexpr scale::SpinBounds kCodeBounds{0, 999999};
// The range starts at 1, not 0: a product without a shelf life is expressed by the first choice of
// ComboBox2, not by zero days.
constexpr scale::SpinBounds kDaysBounds{1, 999};
constexpr scale::SpinBounds kGroupBounds{0, 999999};

// The buddy must exist before its label, which is why the callers create the field first. In Qt
// the "&" in a label's text works as an accelerator only when a buddy is set, and then Alt with
// that letter moves the focus to the buddy.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, bool tabStop = true)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Inside a QDialog push buttons are auto-default, so Enter pressed in a field could trigger
    // one of them; this turns that off.
    button->setAutoDefault(false);
    // ClickFocus takes the button out of the Tab chain while the mouse still works. The delete and
    // zero-totals buttons use it, so tabbing through the window can't land on them.
    if (!tabStop)
        button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QComboBox* makeList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setCurrentIndex(0);
    return list;
}

// Builds an amount field that runs from 0 to max. The decimals and the format have to agree: the
// price takes 2 with "0.00", the tare 3 with "0.000". The limits are set before the starting zero,
// which lies inside them.
controls::TCurrencyEdit* makeAmount(QWidget* parent, const char* name, long double max, int decimals,
                                    const QString& format, int maxLength)
{
    auto* edit = new controls::TCurrencyEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimalPlaces(decimals);
    edit->setMinValue(0);
    edit->setMaxValue(max);
    edit->setDisplayFormat(format);
    edit->setFormatOnEditing(true);
    edit->setMaxTextLength(maxLength);
    edit->SetValue(0);
    return edit;
}

// The "РОСТЕСТ" mark, drawn: the program ships no picture files.
QPixmap rostestPicture()
{
    QPixmap picture(40, 24);
    // A new QPixmap has undefined contents, so the background has to be painted before the mark.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 2));
    // The 36 by 20 ellipse starts at (2, 2) and so ends at 38 and 22. The pen, 2 wide, adds 1 on
    // each side, which leaves a 1 pixel white edge in the 40 by 24 picture.
    painter.drawEllipse(2, 2, 36, 20);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("РСТ"));
    return picture;
}

} // namespace

// Creates the widgets top to bottom. Those made with this or a group box as parent are owned by
// it, so nothing is deleted by hand. Qt's default Tab order follows creation order, so moving a
// block here also changes how Tab travels, even if the grid cells stay the same.
void TF_ChnGoods::buildLayout()
{
    auto* grid = new QGridLayout;
    // The first free grid row. A block that covers several rows has to advance it by as many, or
    // the next block lands on top of it.
    int row = 0;

    exSpinEdit1_ = makeSpinEdit(this, "ExSpinEdit1", kEditorPluBounds, 1, kEditorNumberDigits);
    exSpinEdit2_ = makeSpinEdit(this, "ExSpinEdit2", kCodeBounds, 1, 6);
    grid->addWidget(makeLabel(this, "Label1", QStringLiteral("&PLU:"), exSpinEdit1_), row, 0);
    grid->addWidget(exSpinEdit1_, row, 1);
    grid->addWidget(makeLabel(this, "Label2", QStringLiteral("&Код товара:"), exSpinEdit2_), row, 2);
    grid->addWidget(exSpinEdit2_, row, 3);
    ++row;

    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(121);
    // The text is written with a carriage return between its lines, which is turned into the line
    // feed that Qt breaks tooltips on.
    edit1_->setToolTip(QStringLiteral(" Символ разделения строк (по умолчанию вертикальная черта \"|\")\r"
                                      " делит наименование на две строки весов ")
                           .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    grid->addWidget(makeLabel(this, "Label3", QStringLiteral("&Наименование товара:"), edit1_), row, 0, 1, 4);
    ++row;
    grid->addWidget(edit1_, row, 0, 1, 6);
    ++row;

    groupBox1_ = new QGroupBox(QStringLiteral(" образец наименования "), this);
    groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    auto* sample = new QVBoxLayout(groupBox1_);
    const QFont fixed = fixedPitchFont(13, false);
    // Makes one line of the sample. The lines share the fixed-pitch font, so characters in the
    // same column stand under each other. The lambda captures locals by reference and is used only
    // within this function.
    const auto sampleLine = [&](const char* name) {
        auto* line = makeLabel(groupBox1_, name, QString());
        line->setFont(fixed);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        // The comment's number is the same grey in decimal: 0xD2 is 210, and 210 * 65536 + 210 *
        // 256 + 210 = 13816530. With three equal channels, red-first or blue-first order makes no
        // difference.
        palette.setColor(QPalette::Window, QColor(0xD2, 0xD2, 0xD2)); // 13816530
        line->setPalette(palette);
        // Without this Qt guesses the format, and a goods name that looks like markup would be
        // rendered instead of shown as typed.
        line->setTextFormat(Qt::PlainText);
        sample->addWidget(line);
        return line;
    };
    label28_ = sampleLine("Label28");
    // Undoes the fill that sampleLine switched on, so this line shows the group's own background
    // and only the two below it are grey.
    label28_->setAutoFillBackground(false);
    label4_ = sampleLine("Label4");
    label5_ = sampleLine("Label5");
    // Takes 3 rows in columns 0 to 3; the logo panel takes the same 3 rows in columns 4 and 5, and
    // only then does row move on by 3.
    grid->addWidget(groupBox1_, row, 0, 3, 4);

    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setToolTip(QStringLiteral(" Логотип, РОСТЕСТ или другой "));
    auto* panel = new QVBoxLayout(panel1_);
    image1_ = makeLabel(panel1_, "Image1", QString());
    image1_->setPixmap(rostestPicture());
    label15_ = makeLabel(panel1_, "Label15", QStringLiteral("ХХХХ"));
    panel->addWidget(image1_, 0, Qt::AlignHCenter);
    panel->addWidget(label15_, 0, Qt::AlignHCenter);
    grid->addWidget(panel1_, row, 4, 3, 2);
    row += 3;

    // Code that reads or sets this list by index depends on the order of the items: 0 is no logo,
    // 1 the drawn mark, 2 another logo.
    comboBox1_ = makeList(
        this, "ComboBox1",
        {QStringLiteral("без логотипа"), QStringLiteral("РОСТЕСТ"), QStringLiteral("другой логотип")});
    edit2_ = new QLineEdit(QStringLiteral("ПЯ13"), this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setMaxLength(4);
    edit2_->setToolTip(QStringLiteral(" Строка под РОСТЕСТом "));
    // Kept in a member, unlike the label of the list beside it, so that it can be reached together
    // with its field after the layout is built. The labels of the days and the date are kept in
    // the same way.
    logoTextLabel_ = makeLabel(this, "Label7", QStringLiteral("Ст&р логотипа:"), edit2_);
    grid->addWidget(makeLabel(this, "Label6", QStringLiteral("&Логотип:"), comboBox1_), row, 0);
    grid->addWidget(comboBox1_, row, 1);
    grid->addWidget(logoTextLabel_, row, 2);
    grid->addWidget(edit2_, row, 3);
    ++row;

    // The largest price, 9999.99, is 7 characters long and the largest tare, 9.999, is 5, so the
    // text limits of 9 and 7 each leave two to spare.
    currencyEdit1_ = makeAmount(this, "CurrencyEdit1", 9999.99L, 2, QStringLiteral("0.00;-0.00"), 9);
    currencyEdit2_ = makeAmount(this, "CurrencyEdit2", 9.999L, 3, QStringLiteral("0.000;-0.000"), 7);
    grid->addWidget(makeLabel(this, "Label8", QStringLiteral("&Цена:"), currencyEdit1_), row, 0);
    grid->addWidget(currencyEdit1_, row, 1);
    grid->addWidget(makeLabel(this, "Label9", QStringLiteral("&Тара:"), currencyEdit2_), row, 2);
    grid->addWidget(currencyEdit2_, row, 3);
    ++row;

    // The three choices match the fields that follow: 0 needs neither, 1 goes with the number of
    // days, 2 with the date.
    comboBox2_ = makeList(
        this, "ComboBox2",
        {QStringLiteral("не указывать"), QStringLiteral("по кол-ву дней"), QStringLiteral("по дате")});
    exSpinEdit3_ = makeSpinEdit(this, "ExSpinEdit3", kDaysBounds, 1, 3);
    daysLabel_ = makeLabel(this, "Label11", QStringLiteral("&По дням:"), exSpinEdit3_);
    grid->addWidget(makeLabel(this, "Label10", QStringLiteral("&Срок годности:"), comboBox2_), row, 0);
    grid->addWidget(comboBox2_, row, 1);
    grid->addWidget(daysLabel_, row, 2);
    grid->addWidget(exSpinEdit3_, row, 3);
    ++row;

    dateEdit1_ = new controls::TDateEdit(this);
    dateEdit1_->setObjectName(QStringLiteral("DateEdit1"));
    // The field gets the program's clock rather than the system's, the same one the starting value
    // below is computed from, so that both agree on what today is.
    dateEdit1_->setClock(program_.context().clock);
    dateEdit1_->setYearDigits(controls::TCustomDateEdit::dyTwo);
    dateEdit1_->setWeekends(ui::dayOfWeekFlag(ui::Sat) | ui::dayOfWeekFlag(ui::Sun));
    dateEdit1_->setDefaultToday(true);
    dateEdit1_->setToolTip(QStringLiteral(" Календарь: Alt + стрелка вниз "));
    // floor keeps only the whole part of the clock value, so 45000.75 would become 45000 and the
    // field starts from a date with no fraction.
    dateEdit1_->SetDateValue(std::floor(scale::NowValue(program_.context().clock)));
    dateLabel_ = makeLabel(this, "Label12", QStringLiteral("П&о дате:"), dateEdit1_);
    // Created after the date field although it stands to the left of it in the same grid row, so
    // by default Tab reaches the date first.
    exSpinEdit4_ = makeSpinEdit(this, "ExSpinEdit4", kGroupBounds, 0, 6);
    grid->addWidget(dateLabel_, row, 2);
    grid->addWidget(dateEdit1_, row, 3);
    grid->addWidget(makeLabel(this, "Label13", QStringLiteral("Код &группы:"), exSpinEdit4_), row, 0);
    grid->addWidget(exSpinEdit4_, row, 1);
    ++row;

    exSpinEdit5_ = makeSpinEdit(this, "ExSpinEdit5", kGoodsMessageBounds, 0, kEditorNumberDigits);
    exSpinEdit5_->setToolTip(QStringLiteral(" Номер сообщения "));
    button6_ = makeButton(this, "Button6", QStringLiteral("..."));
    button6_->setToolTip(QStringLiteral(" Выбрать сообщение из списка... "));
    // The width is measured in the button's own font, four dots plus 12 pixels, so the three-dot
    // caption fits at other font sizes too. The number field beside it has the stretch and takes
    // the remaining room.
    button6_->setFixedWidth(button6_->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(exSpinEdit5_, 1);
    messageRow->addWidget(button6_);
    comboBox3_ = makeList(
        this, "ComboBox3",
        {QStringLiteral("по центру"), QStringLiteral("по левому краю"), QStringLiteral("оставить как есть")});
    grid->addWidget(makeLabel(this, "Label14", QStringLiteral("Сооб&щение:"), exSpinEdit5_), row, 0);
    grid->addLayout(messageRow, row, 1);
    grid->addWidget(makeLabel(this, "Label16", QStringLiteral("В&ыравнивание:"), comboBox3_), row, 2);
    grid->addWidget(comboBox3_, row, 3);
    ++row;

    groupBox3_ = new QGroupBox(QStringLiteral(" сообщение     "), this);
    groupBox3_->setObjectName(QStringLiteral("GroupBox3"));
    auto* preview = new QGridLayout(groupBox3_);
    label24_ = makeLabel(groupBox3_, "Label24", QStringLiteral(" "));
    // Message text is shown as typed, for the same reason as the sample lines.
    label24_->setTextFormat(Qt::PlainText);
    label24_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hand tells the operator that the preview can be clicked; Ctrl+M in buildActions calls
    // the same handler, Label24Click.
    label24_->setCursor(Qt::PointingHandCursor);
    auto* label25 = makeLabel(groupBox3_, "Label25", QStringLiteral(" редактировать Ctrl + M  "));
    label26_ = makeLabel(groupBox3_, "Label26", QStringLiteral(" 0 симв."));
    checkBox1_ = new QCheckBox(QStringLiteral("показывать "), groupBox3_);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setChecked(true);
    preview->addWidget(label24_, 0, 0, 1, 3);
    preview->addWidget(label25, 1, 0);
    preview->addWidget(label26_, 1, 1);
    preview->addWidget(checkBox1_, 1, 2);
    grid->addWidget(groupBox3_, row, 0, 1, 4);

    groupBox2_ = new QGroupBox(QStringLiteral(" итоги по товару с ..."), this);
    groupBox2_->setObjectName(QStringLiteral("GroupBox2"));
    groupBox2_->setToolTip(QStringLiteral(" Только для чтения! "));
    auto* totals = new QGridLayout(groupBox2_);
    // Adds a caption and its value to one row and returns the value label for later updates. The
    // numbers in the names don't run in parallel: Label21 is the weight, Label20 the number of
    // sales and Label22 the sum.
    const auto totalRow = [&](int at, const char* captionName, const QString& caption, const char* name) {
        totals->addWidget(makeLabel(groupBox2_, captionName, caption), at, 0);
        auto* value = makeLabel(groupBox2_, name, QStringLiteral("0"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(value, at, 1);
        return value;
    };
    label21_ = totalRow(0, "Label17", QStringLiteral("общий вес:"), "Label21");
    label20_ = totalRow(1, "Label18", QStringLiteral("количество продаж:"), "Label20");
    label22_ = totalRow(2, "Label19", QStringLiteral("на сумму:"), "Label22");

    groupBox4_ = new QGroupBox(QStringLiteral("CAS CL XXXX"), this);
    groupBox4_->setObjectName(QStringLiteral("GroupBox4"));
    // Disabling the group disables the list inside it as well. Until the group is enabled, the
    // Alt+B key of buildActions finds the list disabled and leaves the focus where it is.
    groupBox4_->setEnabled(false);
    auto* type = new QHBoxLayout(groupBox4_);
    cbTypeGoods_ =
        makeList(groupBox4_, "CB_TypeGoods",
                 {QStringLiteral("1-Весовой"), QStringLiteral("2-Штучный"), QStringLiteral("3-Счетный")});
    type->addWidget(makeLabel(groupBox4_, "Label27", QStringLiteral("Т&ип товара:"), cbTypeGoods_));
    type->addWidget(cbTypeGoods_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(groupBox2_);
    side->addWidget(groupBox4_);
    // The side column starts two rows above the message preview. With the preview in row 11 it
    // covers rows 9 to 11 in columns 4 and 5, which the date, message and preview rows leave free.
    // Adding or removing a row between them means changing this offset and span.
    grid->addLayout(side, row - 2, 4, 3, 2);
    ++row;

    label23_ = makeLabel(this, "Label23", QString());
    QFont bold = label23_->font();
    bold.setBold(true);
    label23_->setFont(bold);
    label23_->setStyleSheet(QStringLiteral("color: red"));
    label23_->setToolTip(QStringLiteral(" Результат чтения данных по товару, с данным PLU.  "));
    grid->addWidget(label23_, row, 0, 1, 6);
    ++row;

    button1_ = makeButton(this, "Button1", QStringLiteral("Записать "));
    button3_ = makeButton(this, "Button3", QStringLiteral(" Считать "));
    button4_ = makeButton(this, "Button4", QStringLiteral("X"), false);
    button4_->setToolTip(QStringLiteral(" F8, удалить товар из памяти весов "));
    button5_ = makeButton(this, "Button5", QStringLiteral("S=0"), false);
    button5_->setToolTip(QStringLiteral(" Alt+F8, обнулить итоги продаж товара "));
    button2_ = makeButton(this, "Button2", QStringLiteral("Закрыть "));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button1_);
    buttons->addWidget(button3_);
    buttons->addWidget(button4_);
    buttons->addWidget(button5_);
    buttons->addStretch(1);
    buttons->addWidget(button2_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Ties the window to its size hint: the operator can't resize it, and it follows the layout
    // when widgets are shown, hidden or change their text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The two timers are only created here; neither an interval nor a handler is set in this
    // function.
    mesUpdate_ = ui::createTimer();
    gdsUpdate_ = ui::createTimer();

    new EscapeToClose(*this, *button2_);
}

// The window's keys. The Latin letters stand for the Cyrillic accelerators on
// the same keys, so that they work in either keyboard layout ("&PLU:" is
// Latin already).
void TF_ChnGoods::buildActions()
{
    // The handler is stored and runs long after this function has returned, so it may capture this
    // and copied pointers but no references to locals.
    const auto action = [this](const char* name, QKeySequence key, std::function<void()> run) {
        addWindowKey(*this, name, key, std::move(run));
    };
    action("Action19", QKeySequence(Qt::Key_F1),
           [this] { OpenHelpPage(helpPagePath(program_.ProgramDir(), QStringLiteral("part2.htm#2.2"))); });
    action("Action1", QKeySequence(Qt::Key_F2), [this] { Button1Click(); });
    action("Action2", QKeySequence(Qt::Key_F5), [this] { Button3Click(); });
    // A key doesn't pass through the button, so its enabled state has to be asked for here.
    // Without the test F8 would delete while the button is greyed out. Alt+F8 below follows the
    // same rule.
    action("Action3", QKeySequence(Qt::Key_F8), [this] {
        if (button4_->isEnabled())
            Button4Click();
    });
    action("Action4", QKeySequence(Qt::ALT | Qt::Key_F8), [this] {
        if (button5_->isEnabled())
            Button5Click();
    });
    action("Action5", QKeySequence(Qt::CTRL | Qt::Key_M), [this] { Label24Click(); });

    // The inner lambda copies the field pointer as it is at this moment, so the field must already
    // have been created. isEnabled is also false when a parent group is disabled.
    const auto focusKey = [&](Qt::Key key, QWidget* field) {
        action("", QKeySequence(Qt::ALT | key), [field] {
            if (field->isEnabled())
                field->setFocus(Qt::ShortcutFocusReason);
        });
    };
    // Each letter is the Latin key under the label's Cyrillic accelerator on the standard Russian
    // keyboard: К of "&Код товара" sits on R, Н of "&Наименование" on Y, Ц of "&Цена" on W. When a
    // label's accelerator changes, its key here has to change too.
    focusKey(Qt::Key_R, exSpinEdit2_);
    focusKey(Qt::Key_Y, edit1_);
    focusKey(Qt::Key_K, comboBox1_);
    focusKey(Qt::Key_C, comboBox2_);
    focusKey(Qt::Key_G, exSpinEdit3_);
    focusKey(Qt::Key_J, dateEdit1_);
    focusKey(Qt::Key_H, edit2_);
    focusKey(Qt::Key_O, exSpinEdit5_);
    focusKey(Qt::Key_U, exSpinEdit4_);
    focusKey(Qt::Key_N, currencyEdit2_);
    focusKey(Qt::Key_W, currencyEdit1_);
    focusKey(Qt::Key_S, comboBox3_);
    focusKey(Qt::Key_B, cbTypeGoods_);
    action("", QKeySequence(Qt::ALT | Qt::Key_L), [] {});
}

} // namespace vendrok::app
