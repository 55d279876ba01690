/*
 * Builds the status label, the buttons and the key actions of small windows, each owned by the
 * parent or window passed in.
 */
#include "app/common/window_parts.h"

#include "app/common/qt_text.h"

#include "scale/records/cmd_result.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace vendrok::app {

QLabel* makeStatusLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label23"));
    // Markup in a message is shown as typed, not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

void showCommandStatus(QLabel& label, const scale::CmdResult& status)
{
    label.setText(qtText(status.Msg.str()));
    label.setToolTip(qtText(status.Msg.str()));
    // Replaces the red that makeStatusLabel starts with; zero is success.
    label.setStyleSheet(status.Error != 0 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
}

QPushButton* makeWindowButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}

QAction* addWindowKey(QWidget& window, const char* name, const QKeySequence& key, std::function<void()> run)
{
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window is the connection's context, so `run` is not called once the window is destroyed.
    QObject::connect(action, &QAction::triggered, &window, std::move(run));
    // The shortcut works only once the action belongs to a widget.
    window.addAction(action);
    return action;
}

} // namespace vendrok::app
