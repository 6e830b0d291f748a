/*
 * Shows the open project's enum listing as read-only text in a fixed-pitch font. ShowProjectIds
 * reads the open project, turns it into a string with EnumListingText and passes that string to
 * the dialog, which runDialog runs modally. The memo fills the window without margins, above a
 * fixed-height panel with a right-aligned Close button that accepts.
 */
#include "PWShowIDs.h"
#include "DialogRunner.h"

#include "EnumListing.h"
#include "ProjectInput.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

TFPWShowIDs::TFPWShowIDs(const QString &listing, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Show IDs"));
    resize(635, 299);

    ShowIDsMemo = new QPlainTextEdit(this);
    QFont font(QStringLiteral("Courier New"));
    // The TypeWriter hint lets Qt fall back to another fixed-pitch font if the named one is
    // missing.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    ShowIDsMemo->setFont(font);
    // Each listing line stays one row and scrolls sideways instead of wrapping.
    ShowIDsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The memo shows lines; CR LF of the listing become its line breaks.
    ShowIDsMemo->setPlainText(QString(listing).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ShowIDsMemo->setReadOnly(true);

    AdvPanel1 = new QWidget(this);
    AdvPanel1->setFixedHeight(43);
    CloseBtn = new QPushButton(QStringLiteral("Close"), AdvPanel1);
    auto *panelLayout = new QHBoxLayout(AdvPanel1);
    panelLayout->addStretch();
    panelLayout->addWidget(CloseBtn);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // Zero margins and spacing let the memo reach the window edges and sit directly on the button
    // panel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ShowIDsMemo);
    layout->addWidget(AdvPanel1);
}

void ShowProjectIds(QWidget *parent)
{
    TFPWShowIDs dialog(EnumListingText(ReadOpenProjectWithoutActions()), parent);
    runDialog(dialog);
}

} // namespace pw
