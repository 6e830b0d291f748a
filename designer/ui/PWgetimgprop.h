#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pw {

class KivoNumericEdit;
struct ImageProperties;

// "Image Properties": the title and size of a picture being imported or
// replaced. It has no Cancel button: closing the window cancels.
class TFPWgetimgprop : public QDialog {
    Q_OBJECT
public:
    explicit TFPWgetimgprop(QWidget *parent = nullptr);

    QLineEdit *stitle;
    KivoNumericEdit *swidth;
    KivoNumericEdit *sheight;
    QCheckBox *keepas;
    QPushButton *BitBtn1;   // "Import"
};

// Shows Image Properties with properties' title (editable only when
// titleEditable) and its size limited to the screen. On Import the title, the
// size rounded to whole pixels (0 and negative values pass) and the Keep
// aspect ratio check are put back and true is returned; otherwise false, with
// properties unchanged.
bool AskImageProperties(ImageProperties &properties, bool titleEditable);

} // namespace pw
