// The menu bar of a template window.
#include "platform/qt/templatemenu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace zarvel {

QMenuBar* makeTemplateMenu(const MenuTemplate& menu, QWidget* owner,
                           const std::function<void(int)>& onCommand,
                           std::map<int, QAction*>& actions) {
    auto* menuBar = new QMenuBar(owner);
    menuBar->setNativeMenuBar(false);
    QMenuBar* right = nullptr;
    for (const MenuItem& popup : menu.popups) {
        QMenuBar* bar = menuBar;
        if (popup.rightAligned) {
            if (!right) {
                right = new QMenuBar(menuBar);
                right->setNativeMenuBar(false);
                menuBar->setCornerWidget(right, Qt::TopRightCorner);
            }
            bar = right;
        }
        QMenu* popupMenu = bar->addMenu(QString::fromStdString(popup.text));
        for (const MenuItem& item : popup.items) {
            if (item.separator) {
                popupMenu->addSeparator();
                continue;
            }
            QAction* a = popupMenu->addAction(QString::fromStdString(item.text));
            if (!item.shortcut.empty())
                a->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
            const int id = item.command;
            QObject::connect(a, &QAction::triggered, owner, [onCommand, id] { onCommand(id); });
            actions[id] = a;
        }
    }
    return menuBar;
}

}  // namespace zarvel
