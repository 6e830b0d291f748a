#pragma once

#include "SimulationModel.h"

#include <QByteArray>

#include <vector>

namespace pw {

class KitPort;
class TvelkDownloader;

// One live run of the project's windows and touch actions on the kit: the
// state the run keeps and what it sends the kit, for the first window and
// for every touch the kit reports. Everything runs on the GUI thread; each
// wait pumps events, so clicks (Stop, Exit) take effect within the run.
class SimulationRun {
public:
    SimulationRun(TvelkDownloader &kit, std::vector<TWindow> model);

    // Start, then answers touches while running stays true (and the program
    // is not closing, and the port works), then Finish, also when an error
    // ends the run.
    void Run(const bool &running);

    // Switches the kit into live mode, clears its screen and shows the
    // window with the lowest ID; false when the model holds no window.
    bool Start();
    // Takes the kit out of live mode, as long as the port works.
    void Finish();

    // Answers the frames the kit has sent so far, one after the other.
    void AnswerFrames(const bool &running);
    // A touch report of kind 0 on an area of the current window runs that
    // area's action; any other frame or touch changes nothing.
    void AnswerFrame(quint8 status, const QByteArray &data);
    void CarryOut(const TAction &action);

    void ForgetKitHandles();
    void KitRemoveWindowImages(TWindow &window, bool redrawLast);
    void KitCloseWindow(TWindow &window);
    // The kit's handle of the image it drew, or NoKitHandle.
    int KitShowImage(int imageId, int x, int y);
    void KitShowWindow(TWindow &window, bool replaceCurrent);
    void KitUpdateTextArea(TImage &image, const TAction &action, TArea &area);
    void KitRemoveImage(int handle);

    const std::vector<TWindow> &Model() const { return m_model; }
    // The window touches refer to; nullptr once Remove Window left none.
    const TWindow *CurrentWindow() const { return m_current; }
    const TWindow *PreviousWindow() const { return m_previous; }
    const std::vector<TImage> &AddedImages() const { return m_addedImages; }

private:
    bool keepGoing(const bool &running) const;
    void post(quint8 command, const QByteArray &data);
    quint8 waitForShowReply(QByteArray &reply);
    int askImageHandle(int imageId);
    void showWindows(int windowId, bool replaceCurrent);
    void closeWindows(int windowId);
    void addImage(const TAction &action);
    void removeImage(int imageId);
    void updateTextBox(const TAction &action);

    TvelkDownloader &m_kit;
    std::vector<TWindow> m_model;
    TWindow *m_current = nullptr;
    TWindow *m_previous = nullptr;
    std::vector<TImage> m_addedImages;
    QByteArray m_buffer;   // command data out, reply data back
};

// A whole run on port for the open project: opens the port (telling the
// user when it cannot), and when the project lists windows builds the model
// from its files and runs it while running stays true. The port is closed
// however the run ends; a port that failed on the way is reported as
// "ComPort Disconnected".
void RunSimulation(KitPort &port, const bool &running);

} // namespace pw
