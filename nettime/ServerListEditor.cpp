#include "nettime/ServerListEditor.h"

#include "nettime/ServerListBox.h"
#include "widgets/Fonts.h"
#include "widgets/GroupFrame.h"
#include "widgets/Hint.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Time Server List Edit"));
    // A tool window without border icons: the dialog ends through OK or Cancel.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(416, 214);
    setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 13));

    GroupBox1 = new QGroupBox(QStringLiteral("Time Server List"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 0, 416, 171);

    ServerList = new QComboBox(GroupBox1);
    ServerList->setObjectName(QStringLiteral("ServerList"));
    ServerList->setEditable(true);
    // The box and the field in it, which a screen reader meets apart.
    ServerList->setAccessibleName(QStringLiteral("Time server name"));
    ServerList->lineEdit()->setAccessibleName(ServerList->accessibleName());
    // The list changes only through Add and Delete, and a name is added exactly as typed:
    // Enter must not insert the text, and nothing may complete it.
    ServerList->setInsertPolicy(QComboBox::NoInsert);
    ServerList->setCompleter(nullptr);
    ServerList->setGeometry(22, 30, 266, ServerList->sizeHint().height());
    SetHint(ServerList, QStringLiteral("Enter new Time servers and click Add, Select Time "
                                       "servers and click Delete"));

    // The one control SNTP adds: the protocol of the entry shown, and of the next one added.
    SntpBox = new QCheckBox(QStringLiteral("SNTP (UDP port 123), not the Time Protocol"),
                            GroupBox1);
    SntpBox->setObjectName(QStringLiteral("SntpBox"));
    SntpBox->setGeometry(22, 64, 290, 21);
    SetHint(SntpBox, QStringLiteral("Check for a server that answers NTP on UDP port 123 "
                                    "rather than the Time Protocol on TCP port 37"));

    AddButton = new QPushButton(QStringLiteral("Add"), GroupBox1);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    AddButton->setGeometry(324, 29, 75, 25);

    DeleteButton = new QPushButton(QStringLiteral("Delete"), GroupBox1);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    DeleteButton->setGeometry(324, 62, 75, 25);
    // The layout already leaves the caption room; the group still grows if a style's is more.
    GroupBox1->resize(GroupBox1->size().expandedTo(PlaceInFrame(GroupBox1)));

    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(221, 181, 85, 25);
    OKButton->setDefault(true); // Enter; Esc rejects the dialog as Cancel does

    CancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                   QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(321, 181, 85, 25);

    connect(AddButton, &QPushButton::clicked, this, &TForm4::AddButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TForm4::DeleteButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TForm4::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TForm4::CancelButtonClick);
    connect(SntpBox, &QCheckBox::clicked, this, &TForm4::SntpBoxClick);
    connect(ServerList, &QComboBox::currentIndexChanged, this, &TForm4::ShowProtocolOf);

    // Centred on the screen rather than over the main window.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // A file that cannot be read is reported, and the dialog opens with an empty list.
    RunHandler([this] { FormCreate(); });
}

void TForm4::FormCreate()
{
    LoadServerList(ServerList);
    ServerList->setCurrentIndex(0); // also shows the first name in the edit field
}

void TForm4::AddButtonClick()
{
    const int selected = ServerList->currentIndex();
    const QString text = ServerList->currentText();
    const bool sntp = SntpBox->isChecked();
    AddServerListEntry(ServerList, {text, sntp ? ServerProtocol::Sntp : ServerProtocol::Time});
    // A list that was empty selects its first entry by itself; the selection stays as it
    // was, and so does the edit field.
    if (ServerList->currentIndex() != selected)
        ServerList->setCurrentIndex(selected);
    ServerList->setEditText(text);
    SntpBox->setChecked(sntp); // the box stays as the user left it
}

void TForm4::SntpBoxClick(bool checked)
{
    // The box changes the entry only while the field shows that entry; with a new name
    // typed, it is the choice for the Add that follows.
    const int selected = ServerList->currentIndex();
    if (selected >= 0 && ServerList->currentText() == ServerList->itemText(selected))
        SetServerListProtocol(ServerList, selected,
                              checked ? ServerProtocol::Sntp : ServerProtocol::Time);
}

void TForm4::ShowProtocolOf(int index)
{
    if (index >= 0)
        SntpBox->setChecked(ServerListProtocol(ServerList, index) == ServerProtocol::Sntp);
}

void TForm4::DeleteButtonClick()
{
    const int p = ServerList->currentIndex();
    if (p < 0)
        return; // nothing selected: nothing to delete, nothing changes
    ServerList->removeItem(p);
    ServerList->setCurrentIndex(p > 0 ? p - 1 : p); // none, once the list is empty
}

void TForm4::OKButtonClick()
{
    // The list is written before the dialog closes: when it cannot be, the error is shown
    // and the dialog stays open with the edits, so the user can retry or cancel.
    if (RunHandler([this] { SaveServerList(ServerList); }))
        accept();
}

void TForm4::CancelButtonClick()
{
    reject();
}
