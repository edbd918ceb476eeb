#include "widgets/MessageBoxes.h"

#include "widgets/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void InstallMessageBoxes()
{
    SetMessageSink([](const UserMessage &message) {
        QWidget *owner = QApplication::activeWindow();
        switch (message.kind) {
        case UserMessage::Kind::Error:
            QMessageBox::critical(owner, message.caption, message.text);
            return false;
        case UserMessage::Kind::Information: {
            // The program's own messages are plain boxes: text, caption and OK, no icon.
            QMessageBox box(QMessageBox::NoIcon, message.caption, message.text, QMessageBox::Ok,
                            owner);
            box.exec();
            return false;
        }
        case UserMessage::Kind::Question:
            break;
        }
        QMessageBox box(QMessageBox::Warning, message.caption, message.text, QMessageBox::NoButton,
                        owner);
        QPushButton *yes = box.addButton(message.yes, QMessageBox::DestructiveRole);
        QPushButton *no = box.addButton(message.no, QMessageBox::RejectRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    });
}
