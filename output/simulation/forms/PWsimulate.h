#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace pw {

class KitPort;
class TIdSet;

// "Simulate Window Operation": downloads the images and fonts when asked,
// then runs the project live on the kit until Stop or Exit. The run goes on
// inside the Start button's handler; Exit, Escape and closing the window
// during a run only ask it to end, and the dialog closes once it returned.
class TFPWsimulate : public QDialog {
    Q_OBJECT
public:
    explicit TFPWsimulate(KitPort &port, QWidget *parent = nullptr);

    // Gathers the IDs of all the project's images for "Download Images" and
    // returns their count; the main window's image menus. Unset, no image
    // is downloaded.
    std::function<int(TIdSet &ids)> GetAllImageIds;

    // True while a run is going; the run ends at the next turn once cleared.
    bool Running = false;

    void StartStopBtnClick();
    void ExitBtnClick();
    void StartSimulation();
    void StopSimulation();
    void RunSimulation();

    QCheckBox *DownloadCheckbox;
    QCheckBox *DownloadFontsCheckBox;
    QPushButton *StartStopBtn;
    QPushButton *ExitBtn;

protected:
    // Escape and the window's close button act as Exit.
    void reject() override;

private:
    void startStopClicked();
    void downloadFirst();

    KitPort &m_port;
    bool m_busy = false;             // the Start handler is running (downloads or run)
    bool m_closeRequested = false;   // Exit came while busy
};

} // namespace pw
