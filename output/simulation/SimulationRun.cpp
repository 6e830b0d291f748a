/*
 * Runs a live simulation on the kit. RunSimulation opens the port and builds the model;
 * SimulationRun turns simulation mode on, clears the screen and shows the lowest-ID window, then
 * alternates between pumping events and answering frames until Stop, program exit or a port
 * failure. Touch reports are matched to the current window's actions. m_current and m_previous
 * keep one level of window history, and the handles the kit returns stay on the images so later
 * removes and text updates can address them.
 */
#include "SimulationRun.h"

#include "Actions.h"
#include "ColorConversion.h"
#include "ComChoice.h"
#include "EventPump.h"
#include "KitFrame.h"
#include "KitMessages.h"
#include "KitSession.h"
#include "ProjectLists.h"
#include "SimulationFrames.h"
#include "SimulationModelBuilder.h"
#include "TvelkDownloader.h"
#include "UserDialogs.h"

#include <QElapsedTimer>

#include <iterator>

namespace pw {

using namespace KitFrame;
using namespace SimulationFrames;

namespace {
// Between touches the run waits for events only: a touch report, a click
// and a port error each wake it, so the timer merely bounds the sleep.
constexpr int IdleWakeMs = 50;
} // namespace

SimulationRun::SimulationRun(TvelkDownloader &kit, std::vector<TWindow> model)
    : m_kit(kit), m_model(std::move(model))
{
}

void SimulationRun::Run(const bool &running)
{
    // Finish runs on an exception too, so the kit is asked to leave simulation mode before the
    // error goes on.
    try {
        if (Start()) {
            while (keepGoing(running)) {
                EventPump::PumpOnce(IdleWakeMs);
                AnswerFrames(running);
            }
        }
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

bool SimulationRun::keepGoing(const bool &running) const
{
    // running is read anew at each check, since it can change while events are pumped.
    return running && !EventPump::Terminating() && !m_kit.PortFailed();
}

bool SimulationRun::Start()
{
    post(CmdSimulationMode, SimulationModeData(true));
    post(CmdClearScreen, ClearScreenData());
    // The window with the lowest ID, the earliest of equals.
    TWindow *first = nullptr;
    for (TWindow &window : m_model) {
        // Strict less-than keeps the earliest of equal IDs: IDs 3, 1, 1 pick the second window.
        if (!first || window.Id < first->Id)
            first = &window;
    }
    if (!first)
        return false;
    KitShowWindow(*first, false);
    m_current = first;
    m_previous = nullptr;
    return true;
}

void SimulationRun::Finish()
{
    if (!m_kit.PortFailed())
        post(CmdSimulationMode, SimulationModeData(false));
}

void SimulationRun::post(quint8 command, const QByteArray &data)
{
    m_kit.PostCommand(command, data, int(data.size()));
}

void SimulationRun::AnswerFrames(const bool &running)
{
    for (;;) {
        // Drains every waiting frame: polling continues while data is still arriving, and the loop
        // returns once no reply is ready and nothing is left to read.
        m_kit.PollReply();
        if (m_kit.ReplyReady()) {
            int length = 0;
            const quint8 status = m_kit.TakeReply(m_buffer, length);
            // The copy matters, because carrying out an action sends commands that overwrite
            // m_buffer.
            AnswerFrame(status, m_buffer.left(length));
            if (!keepGoing(running))
                return;
        } else if (!m_kit.DataAvailable()) {
            return;
        }
    }
}

void SimulationRun::AnswerFrame(quint8 status, const QByteArray &data)
{
    Touch touch;
    // Only a readable touch of kind 0 with a window on screen is answered; every other frame is
    // dropped.
    if (status != StatusTouchEvent || !ReadTouch(data, touch) || touch.kind != 0 || !m_current)
        return;
    if (const TAction *action = m_current->FindAction(touch.handle, touch.area))
        CarryOut(TAction(*action));   // a copy: the action may change the current window
}

void SimulationRun::CarryOut(const TAction &action)
{
    switch (action.Kind) {
    case ActionNewWindow:
        showWindows(action.TargetWindowId, true);
        break;
    case ActionAddWindow:
        showWindows(action.TargetWindowId, false);
        break;
    case ActionRemoveWindow:
        closeWindows(action.TargetWindowId);
        break;
    case ActionAddImage:
        addImage(action);
        break;
    case ActionRemoveImage:
        removeImage(action.TargetImageId);
        break;
    case ActionAppendCharacter:
    case ActionDeleteLastCharacter:
    case ActionClearArea:
        updateTextBox(action);
        break;
    default:
        break;
    }
}

void SimulationRun::showWindows(int windowId, bool replaceCurrent)
{
    // Every window with the ID is shown, so with duplicates the last one becomes current; any
    // history older than one window is lost.
    for (TWindow &window : m_model) {
        if (window.Id != windowId)
            continue;
        KitShowWindow(window, replaceCurrent);
        m_previous = m_current;
        m_current = &window;
    }
}

void SimulationRun::closeWindows(int windowId)
{
    for (TWindow &window : m_model) {
        if (window.Id != windowId)
            continue;
        KitCloseWindow(window);
        // A second close in a row leaves m_current null, after which AnswerFrame ignores every
        // touch.
        m_current = m_previous;
        m_previous = nullptr;
    }
}

void SimulationRun::addImage(const TAction &action)
{
    // Added images are kept apart from the windows: no action fires on them, and replacing a
    // window neither removes them nor forgets their handles.
    TImage image(QString(), action.TargetImageId, action.X, action.Y, -1);
    // Cut to 16 bits like every handle the kit gives: a failed show leaves 0xFFFF.
    image.Handle = KitShowImage(action.TargetImageId, action.X, action.Y) & 0xFFFF;
    m_addedImages.push_back(image);
}

// The latest added copy goes first; else the last instance in model order.
void SimulationRun::removeImage(int imageId)
{
    for (auto added = m_addedImages.rbegin(); added != m_addedImages.rend(); ++added) {
        if (added->ImageId == imageId) {
            KitRemoveImage(added->Handle);
            m_addedImages.erase(std::next(added).base());
            return;
        }
    }
    for (auto window = m_model.rbegin(); window != m_model.rend(); ++window) {
        for (auto image = window->Images.rbegin(); image != window->Images.rend(); ++image) {
            if (image->ImageId == imageId) {
                KitRemoveImage(image->Handle);
                // The image stays in its window; showing that window again gives it a new handle.
                image->Handle = NoKitHandle;
                return;
            }
        }
    }
}

void SimulationRun::updateTextBox(const TAction &action)
{
    // m_current is non-null here because AnswerFrame checks it first; only this window is
    // searched, and the first instance with the ID decides even when it lacks the area.
    for (TImage &image : m_current->Images) {
        if (image.InstanceId != action.TargetInstanceId)
            continue;
        // An action whose box was never found may name an area the instance lacks.
        TArea *area = image.GetArea(action.TargetAreaIndex);
        if (image.Handle != NoKitHandle && area)
            KitUpdateTextArea(image, action, *area);
        return;
    }
}

void SimulationRun::ForgetKitHandles()
{
    for (TWindow &window : m_model)
        for (TImage &image : window.Images)
            image.Handle = NoKitHandle;
}

void SimulationRun::KitRemoveWindowImages(TWindow &window, bool redrawLast)
{
    const int count = window.ImageCount();
    for (int i = 0; i < count; ++i) {
        TImage &image = window.Images[std::size_t(i)];
        // Only the last removal may ask for a redraw: with 3 images the flags go false, false,
        // true.
        post(CmdRemoveImage, RemoveImageData(image.Handle, redrawLast && i == count - 1));
        image.Handle = NoKitHandle;
    }
}

void SimulationRun::KitCloseWindow(TWindow &window)
{
    KitRemoveWindowImages(window, true);
}

int SimulationRun::KitShowImage(int imageId, int x, int y)
{
    // Once Stop (or Exit) ended a wait, the rest of a window stays unshown.
    if (m_kit.StopRequested())
        return NoKitHandle;
    m_buffer = DisplayImageData(imageId, x, y);
    quint8 status = m_kit.SendCommand(CmdDisplayImage, m_buffer, int(m_buffer.size()), true);
    // Kept apart because waitForShowReply reuses m_buffer for the frames it takes.
    QByteArray reply = m_buffer;
    // Any other status means a different frame arrived first, so the show's reply may still come;
    // with no reply at all the handle is asked for separately, and a NAK gives none.
    if (status != StatusDisplayImage && status != StatusNak && status != ResultNoReply)
        status = waitForShowReply(reply);
    switch (status) {
    case StatusDisplayImage:
        return HandleOfReply(reply);
    case ResultNoReply:
        return askImageHandle(imageId);
    default:
        return NoKitHandle;
    }
}

// After another frame came first (a touch report, say): frames are taken
// and dropped until the show's reply, each one restarting the deadline, up
// to the longest any reply wait may last.
quint8 SimulationRun::waitForShowReply(QByteArray &reply)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QElapsedTimer sinceLastFrame;
    sinceLastFrame.start();
    for (;;) {
        m_kit.PollReply();
        if (m_kit.ReplyReady()) {
            int length = 0;
            const quint8 status = m_kit.TakeReply(m_buffer, length);
            if (status == StatusDisplayImage || status == StatusNak) {
                reply = m_buffer.left(length);
                return status;
            }
            // Frames taken here, touch reports included, are not answered.
            sinceLastFrame.restart();
            continue;
        }
        if (sinceLastFrame.elapsed() > TvelkDownloader::ReplyTimeoutMs
            || sinceStart.elapsed() > TvelkDownloader::MaxReplyWaitMs || m_kit.PortFailed()
            || m_kit.StopRequested())
            return ResultNoReply;
        EventPump::PumpOnce();
    }
}

int SimulationRun::askImageHandle(int imageId)
{
    // Nothing more to ask of a kit that is gone, nor once the run is to end.
    if (m_kit.PortFailed() || m_kit.StopRequested())
        return NoKitHandle;
    m_buffer = GetImageHandleData(imageId);
    const quint8 status = m_kit.SendCommand(CmdGetImageHandle, m_buffer, int(m_buffer.size()), true);
    return status == StatusImageHandle ? HandleOfReply(m_buffer) : NoKitHandle;
}

void SimulationRun::KitShowWindow(TWindow &window, bool replaceCurrent)
{
    if (replaceCurrent) {
        if (m_current)
            KitRemoveWindowImages(*m_current, false);
        // Handles in every window are forgotten, not only in the current one; added images keep
        // theirs.
        ForgetKitHandles();
    }
    for (TImage &image : window.Images) {
        // Images go up in [images] order, so later ones lie over earlier ones; text boxes restart
        // empty with each showing.
        image.Handle = KitShowImage(image.ImageId, image.X, image.Y);
        for (TArea &area : image.Areas) {
            if (area.AreaType == 1)
                area.Text.clear();
        }
    }
}

void SimulationRun::KitUpdateTextArea(TImage &image, const TAction &action, TArea &area)
{
    switch (action.Kind) {
    case ActionAppendCharacter:
        // A text that fills a frame takes no more; nor does an action
        // stored without its character.
        if (!action.HasCharacter || area.Text.size() >= MaxTextLength)
            return;
        area.Text.append(action.Character);
        break;
    case ActionDeleteLastCharacter:
        area.Text.chop(1);
        break;
    case ActionClearArea:
        area.Text.clear();
        break;
    default:
        return;
    }
    // Append draws over the box as it is, while delete and clear first fill it with the
    // background; clear, or a text emptied by delete, posts no string. For example, "AB" deleted
    // to "A" fills and then draws "A"; a second delete only fills.
    if (action.Kind != ActionAppendCharacter)
        post(CmdFillArea, FillAreaData(image.Handle, area.Index, ColorTo565(area.BGColor)));
    if (action.Kind != ActionClearArea && !area.Text.isEmpty())
        post(CmdDisplayString, DisplayStringData(image.Handle, area.Index, area.FontNumber, ColorTo565(area.FGColor),
                                                 ColorTo565(area.BGColor), area.Text));
}

void SimulationRun::KitRemoveImage(int handle)
{
    post(CmdRemoveImage, RemoveImageData(handle, true));
}

void RunSimulation(KitPort &port, const bool &running)
{
    if (!OpenKitPort(port))
        return;
    // Read inside the session's scope and reported only after the session has ended.
    bool portFailed = false;
    {
        KitSession session(port);
        TvelkDownloader &kit = session.Downloader();
        kit.CreateRxData();
        // Stop ends a wait for the kit as well as the run.
        kit.SetStopCheck([&running] { return !running; });
        // A project with no windows builds no model and sends no simulation-mode command at all.
        if (ProjectWindows.Count() > 0) {
            SimulationRun run(kit, BuildSimulationModel());
            run.Run(running);
        }
        portFailed = kit.PortFailed();
    }
    if (portFailed)
        dialogs().message(KitNoReplyMessage(true));
}

} // namespace pw
