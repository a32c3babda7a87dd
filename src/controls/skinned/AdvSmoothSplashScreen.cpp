/*
 * Shows a borderless, non-activating splash window owned by the Application, and removes it on a
 * timer tick, on the main form's first show or on Hide. Show picks a main form, whose OnShow it
 * replaces with a handler that hides the splash and then chains the saved one. buildSplashWindow
 * sizes, places, clips and shows the window, then starts the close timer. The component and window
 * share showing_ and the pointers to each other. Hide clears them before deleting the window, and
 * FreeNotification clears pointers to freed components. Content changes repaint the window only
 * while it is shown.
 */
#include "controls/skinned/AdvSmoothSplashScreen.h"

#include "controls/skinned/GDIPPictureContainer.h"
#include "controls/skinned/SplashPainters.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gui/Application.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Timer.h"
#include "platform/gui/canvas/Canvas.h"

// --- the window ---------------------------------------------------------------------------

TSplashScreenWindow::TSplashScreenWindow(TComponent* AOwner, TAdvSmoothSplashScreen* SplashScreen)
    : TForm(AOwner), splashScreen_(SplashScreen)
{
    SetBorderIcons({});
    SetBorderStyle(bsNone);
    SetColor(clWhite);
    SetNoActivate(true); // the splash never takes the focus, neither shown nor clicked
}

TSplashScreenWindow::~TSplashScreenWindow() = default;

std::optional<TRegion> SplashWindowRegion(const TRect& client, int rounding, TFillRoundingType type)
{
    // With no rounding the caller leaves the window region unset, so the whole rectangle shows.
    if (rounding <= 0 || type == rtNone)
        return std::nullopt;
    // d is the corner ellipse's diameter. A rounding of 10 gives 20.
    const int d = 2 * rounding;
    const int L = client.Left, T = client.Top, R = client.Right, B = client.Bottom;
    const auto round = [d](int l, int t, int r, int b) { return TRegion::FromRoundRect(TRect{l, t, r, b}, d, d); };
    const auto rect = [](int l, int t, int r, int b) { return TRegion::FromRect(TRect{l, t, r, b}); };
    switch (type) {
    case rtTop:
        // A plain rectangle from d below the top squares the bottom corners. rtBottom squares the
        // top corners the same way, rtLeft squares the right ones and rtRight the left ones.
        return round(L, T, R + 1, B).United(rect(L, T + d, R, B));
    case rtBottom:
        return rect(L, T, R, B - d).United(round(L, T, R + 1, B));
    case rtBoth:
        return round(0, 0, R - L, B - T);
    case rtLeft:
        return round(L, T, R, B + 1).United(rect(L + d, T, R, B));
    case rtRight:
        return round(L, T, R, B + 1).United(rect(L, T, R - d, B));
    case rtNone:
        break;
    }
    return std::nullopt;
}

// A normal window is only invalidated and repaints later. A layered one is repainted at once and
// then shown at its opacity.
void TSplashScreenWindow::Refresh()
{
    if (!forcedTransparent_) {
        Invalidate();
        return;
    }
    Repaint();
    PushLayer();
}

void TSplashScreenWindow::PushLayer()
{
    SetAlphaBlend(true);
    SetAlphaBlendValue(opacity_);
}

void TSplashScreenWindow::Click()
{
    TForm::Click();
    // splashScreen_ is null once Hide has unlinked the window, so a click during teardown does not
    // reach the component.
    if (splashScreen_)
        qx::fire(splashScreen_->OnClick, splashScreen_);
}

void TSplashScreenWindow::Paint()
{
    TForm::Paint();
    if (TCanvas* canvas = Canvas())
        PaintSplash(*canvas);
}

// The fill is drawn first and each later group over the ones before it. The fill rectangle ends at
// the last pixel column and row, w - 1 and h - 1.
void TSplashScreenWindow::PaintSplash(TCanvas& canvas)
{
    if (!splashScreen_)
        return;
    using namespace qx::splash;
    qx::gdiplus::Graphics g(canvas);
    g.SetSmoothingMode(qx::gdiplus::SmoothingMode::AntiAlias);
    const int w = Width(), h = Height();
    splashScreen_->Fill().Fill(&g, qx::gdiplus::RectF{0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1)});
    DrawProgramInfo(g, canvas, *splashScreen_, w, h);
    DrawListItems(g, &canvas, *splashScreen_);
    DrawTopLayerItems(g, &canvas, *splashScreen_, w, h);
    DrawItems(g, canvas, *splashScreen_);
}

// --- the component ------------------------------------------------------------------------

TAdvSmoothSplashScreen::TAdvSmoothSplashScreen(TComponent* AOwner)
    : TComponent(AOwner), basicProgramInfo_(std::make_unique<TBasicProgramInfo>()),
      fill_(std::make_unique<TGDIPFill>()), progressBar_(std::make_unique<TGDIPSplashProgress>()),
      items_(std::make_unique<TSplashItems>(this)), listItems_(std::make_unique<TSplashListItems>(this)),
      listItemsSettings_(std::make_unique<TSplashListItemsSettings>()),
      topLayerItems_(std::make_unique<TAdvSplashTopLayerItems>(this))
{
    // Owned through TComponent by this component. It stays disabled until buildSplashWindow
    // enables it according to closeOnTimeout_.
    closeTimer_ = new TTimer(this);
    closeTimer_->SetEnabled(false);
    closeTimer_->SetInterval(static_cast<unsigned>(timeOut_));
    closeTimer_->OnTimer = [this](TObject*) { CloseTimerTick(); };
    items_->OnChange = [this](TCollection&) { Refresh(); };
    listItems_->OnChange = [this](TCollection&) { Refresh(); };
    // Top-layer changes only invalidate; item and list changes go through Refresh, which also
    // pushes a layered window.
    topLayerItems_->OnChange = [this](TCollection&) { invalidateWindow(); };
    basicProgramInfo_->OnChange = [this](TObject*) {
        // No refresh per property while the form is loading.
        if (!ComponentState().Contains(csLoading))
            Refresh();
    };
    progressBar_->OnChange = [this](TObject*) { syncProgressBar(); };
}

TAdvSmoothSplashScreen::~TAdvSmoothSplashScreen()
{
    // Hides first so the window is deleted while the content it paints still exists. Unhooking
    // gives the main form back its own OnShow.
    Hide();
    unhookMainForm();
    // The members are destroyed after this body, so the handlers are cleared first; a change
    // raised during their destruction would otherwise call back into this object.
    topLayerItems_->OnChange = nullptr;
    items_->OnChange = nullptr;
    listItems_->OnChange = nullptr;
    progressBar_->OnChange = nullptr;
    basicProgramInfo_->OnChange = nullptr;
}

void TAdvSmoothSplashScreen::Loaded()
{
    TComponent::Loaded();
    // The program information would be read from the executable's version resource; an
    // executable here carries none, so the block keeps its layout values.
    if (autoShow_ && !ComponentState().Contains(csDesigning))
        Show();
}

void TAdvSmoothSplashScreen::Show() { Show(displayPosX_, displayPosY_); }

void TAdvSmoothSplashScreen::Show(int, int)
{
    // A second Show while the splash is shown does nothing.
    if (showing_)
        return;
    qx::fire(OnBeforeShow, this);
    TForm* form = dynamic_cast<TForm*>(Owner());
    // The Application's main form wins over an owning form. With neither, mainForm_ keeps its
    // earlier value.
    if (Application && Application->MainForm())
        form = Application->MainForm();
    if (form)
        mainForm_ = form;
    if (closeOnMainFormShow_ && mainForm_)
        hookMainForm(mainForm_);
    buildSplashWindow();
}

void TAdvSmoothSplashScreen::hookMainForm(TForm* form)
{
    // Unhooking first restores the previous handler, so a second hook never saves its own lambda
    // as the handler to chain.
    unhookMainForm();
    oldMainFormShow_ = form->OnShow;
    form->OnShow = [this](TObject* Sender) { mainFormShown(Sender); };
    // Lets Notification clear mainForm_ when the form is freed.
    form->FreeNotification(this);
    hooked_ = true;
}

void TAdvSmoothSplashScreen::unhookMainForm()
{
    // Only an active hook writes back to the form.
    if (!hooked_ || !mainForm_)
        return;
    mainForm_->OnShow = oldMainFormShow_;
    oldMainFormShow_ = nullptr;
    hooked_ = false;
}

void TAdvSmoothSplashScreen::buildSplashWindow()
{
    if (showing_)
        return;
    // The window is layered when either end of the fill's opacity is below 255.
    const bool layered = fill_->Opacity() < 255 || fill_->OpacityTo() < 255;
    TComponent* owner = Application ? static_cast<TComponent*>(Application) : nullptr;
    auto* window = new TSplashScreenWindow(owner, this);
    window->SetFormStyle(stayOnTop_ ? fsStayOnTop : fsNormal);
    window->forcedTransparent_ = layered;
    window->SetLayered(layered);
    int w = width_, h = height_;
    const TAdvGDIPPicture& picture = fill_->Picture();
    if (autoAdaptPictureSize_ && !picture.Empty()) {
        // The border added on each side is 1 for width 1, otherwise half rounded up: 4 gives 2 and
        // 5 gives 3. A 300x200 picture with border 4 makes a 304x204 window.
        const int b = fill_->BorderWidth() == 1 ? 1 : (fill_->BorderWidth() + 1) / 2;
        w = picture.Width() + 2 * b;
        h = picture.Height() + 2 * b;
    }
    if (displayLocation_ == dlCenter) {
        window->SetPosition(poScreenCenter);
        window->SetBounds(0, 0, w, h);
    } else {
        window->SetPosition(poDesigned);
        window->SetBounds(displayPosX_, displayPosY_, w, h);
    }
    window->progressBar_ = new TAdvSplashProgressBar(window);
    window->progressBar_->SetVisible(false);
    window->progressBar_->SetParent(window);
    window->progressBar_->SetAppearance(*progressBar_);
    // The window's own bar forwards its events as the component's events.
    window->progressBar_->OnPositionChanged = [this](TObject*, double value) {
        qx::fire(OnProgressPositionChanged, this, value);
    };
    window->progressBar_->OnChange = [this](TObject*) { qx::fire(OnProgressChange, this); };
    // Normal style shows at full opacity. A fading layered window starts at 5 and is raised by
    // fadeInShownWindow; a fading normal window starts with an alpha of 5 directly.
    if (displayStyle_ == dsNormal) {
        window->opacity_ = 255;
    } else if (layered) {
        window->opacity_ = 5;
    } else {
        window->SetAlphaBlend(true);
        window->SetAlphaBlendValue(5);
    }
    window->FreeNotification(this); // the application may free it first when the program ends
    window->AfterConstruction();
    // The window clipped to the fill's rounded shape before it shows, so that it never shows
    // its corners even for a moment.
    if (const auto region = SplashWindowRegion(window->ClientRect(), fill_->Rounding(), fill_->RoundingType()))
        window->SetWindowRgn(&*region);
    splashWindow_ = window;
    window->Show();
    showing_ = true;
    if (layered)
        window->Refresh(); // painted, then shown at its opacity
    else
        window->Repaint();
    fadeInShownWindow(*window);
    // The timer restarts with the current timeOut_ on each show and runs only when closeOnTimeout_
    // is set.
    closeTimer_->SetInterval(static_cast<unsigned>(timeOut_));
    closeTimer_->SetEnabled(closeOnTimeout_);
}

void TAdvSmoothSplashScreen::Hide()
{
    if (!showing_)
        return;
    // The timer is stopped first so a tick cannot hide again during the fade.
    closeTimer_->SetEnabled(false);
    if (displayStyle_ == dsFadeInOut && splashWindow_ && splashWindow_->Visible())
        splashWindow_->FadeOutWindow(20, 5, 10);
    // Cleared before teardown so change handlers reached meanwhile skip the window.
    showing_ = false;
    if (mainForm_ && closeOnMainFormShow_)
        unhookMainForm();
    if (TSplashScreenWindow* window = splashWindow_) {
        // Clearing the pointer first means the free notification from delete no longer matches, so
        // Hide is not entered again.
        splashWindow_ = nullptr;
        window->splashScreen_ = nullptr;
        window->Hide();
        delete window;
    }
    // Fires on each hide of a shown splash, also when the window was freed elsewhere.
    qx::fire(OnClose, this);
}

void TAdvSmoothSplashScreen::mainFormShown(TObject* Sender)
{
    // Copied before Hide, because unhooking clears oldMainFormShow_. The main form's own handler
    // then still runs.
    const TNotifyEvent previous = oldMainFormShow_;
    Hide();
    qx::fire(previous, Sender);
}

void TAdvSmoothSplashScreen::CloseTimerTick() { Hide(); }

void TAdvSmoothSplashScreen::SetMainForm(TForm* Value)
{
    // Moves the hook from the old form to the new one.
    if (mainForm_ && closeOnMainFormShow_)
        unhookMainForm();
    mainForm_ = Value;
    if (closeOnMainFormShow_ && mainForm_)
        hookMainForm(mainForm_);
}

void TAdvSmoothSplashScreen::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == pictureContainer_)
        pictureContainer_ = nullptr;
    if (AComponent == images_)
        images_ = nullptr;
    // A window freed elsewhere is forgotten first, so Hide unhooks and fires OnClose without
    // fading or deleting it.
    if (AComponent == splashWindow_) {
        splashWindow_ = nullptr;
        Hide();
    }
    if (AComponent == mainForm_) {
        // The form is going away, so its OnShow is not written back.
        hooked_ = false;
        oldMainFormShow_ = nullptr;
        mainForm_ = nullptr;
    }
}

void TAdvSmoothSplashScreen::SetPictureContainer(TGDIPPictureContainer* Value)
{
    pictureContainer_ = Value;
    // Registers for removal so Notification can clear the pointer.
    if (Value)
        Value->FreeNotification(this);
}

void TAdvSmoothSplashScreen::SetImages(TImageList* Value)
{
    images_ = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TAdvSmoothSplashScreen::SetProgressBar(const TGDIPSplashProgress& Value)
{
    // Assigning the bar's own settings to itself is skipped.
    if (&Value != progressBar_.get())
        progressBar_->Assign(Value);
}

void TAdvSmoothSplashScreen::SetStayOnTop(bool Value)
{
    // The window is invalidated only when storeChanged reports a change.
    if (qx::storeChanged(stayOnTop_, Value))
        invalidateWindow();
}

void TAdvSmoothSplashScreen::SetTextRendering(TAdvSmoothSplashScreenTextRenderingHint Value)
{
    if (qx::storeChanged(textRendering_, Value))
        invalidateWindow();
}

void TAdvSmoothSplashScreen::Refresh()
{
    if (showing_ && splashWindow_)
        splashWindow_->Refresh();
}

void TAdvSmoothSplashScreen::invalidateWindow()
{
    if (showing_ && splashWindow_)
        splashWindow_->Invalidate();
}

void TAdvSmoothSplashScreen::syncProgressBar()
{
    // Nothing is synced in the designer or when no window or bar exists.
    if (!showing_ || !splashWindow_ || !splashWindow_->progressBar_ || ComponentState().Contains(csDesigning))
        return;
    splashWindow_->progressBar_->SetAppearance(*progressBar_);
    // A layered window is also repainted and pushed through Refresh.
    if (splashWindow_->ForcedTransparent())
        splashWindow_->Refresh();
}
