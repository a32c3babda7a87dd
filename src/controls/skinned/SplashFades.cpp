// The splash window's fades. They run on the GUI thread and pause it between their steps
// (qx::Sleep), as the window shows each step at once; a window system that cannot show
// opacity keeps the window opaque throughout.

#include "controls/skinned/AdvSmoothSplashScreen.h"
#include "platform/sync/Sleep.h"

#include <algorithm>

namespace {

// A step below one alpha unit, or an end beyond the alpha range, would never be reached.
int wholeStep(int step) { return std::max(step, 1); }
int alpha(int value) { return std::clamp(value, 0, 255); }

} // namespace

void TSplashScreenWindow::FadeInLayered(int Step, int Wait, int Max)
{
    Step = wholeStep(Step);
    Max = alpha(Max);
    while (opacity_ < Max) {
        if (opacity_ + Step >= Max) {
            opacity_ = Max;
            PushLayer();
            return;
        }
        opacity_ += Step;
        PushLayer();
        qx::Sleep(Wait);
    }
}

void TSplashScreenWindow::FadeOutWindow(int Step, int Wait, int Min)
{
    Step = wholeStep(Step);
    Min = alpha(Min);
    if (forcedTransparent_) {
        while (opacity_ > Min) {
            if (Min >= opacity_ - Step) {
                opacity_ = Min;
                PushLayer();
                return;
            }
            opacity_ -= Step;
            PushLayer();
            qx::Sleep(Wait);
        }
        return;
    }
    while (AlphaBlendValue() > Min) {
        if (Min >= AlphaBlendValue() - Step) {
            SetAlphaBlendValue(Min);
            return;
        }
        SetAlphaBlendValue(AlphaBlendValue() - Step);
        qx::Sleep(3 * Wait);
    }
}

// The fade-in of a window just shown: a layered window with dsFadeInOut fades in to full
// opacity; another rises five units every 5 ms to MaxOpacity, and is left at MaxOpacity in
// every case (without blending, as dsNormal has it, that shows nothing).
void TAdvSmoothSplashScreen::fadeInShownWindow(TSplashScreenWindow& window)
{
    if (window.ForcedTransparent()) {
        if (displayStyle_ == dsFadeInOut)
            window.FadeInLayered(20, 5, 255);
        return;
    }
    const int max = alpha(maxOpacity_);
    if (displayStyle_ == dsFadeInOut) {
        while (window.AlphaBlendValue() != max) {
            window.SetAlphaBlendValue(window.AlphaBlendValue() + std::min(5, max - window.AlphaBlendValue()));
            qx::Sleep(5);
        }
    }
    window.SetAlphaBlendValue(max);
}

void TAdvSmoothSplashScreen::FadeIn(int Step, int Wait, int Max)
{
    TSplashScreenWindow* window = splashWindow_;
    if (!window || !window->Visible())
        return;
    if (window->ForcedTransparent()) {
        window->FadeInLayered(Step, 3 * Wait, Max);
        return;
    }
    Step = wholeStep(Step);
    Max = alpha(Max);
    while (window->AlphaBlendValue() < Max) {
        if (window->AlphaBlendValue() + Step >= Max) {
            window->SetAlphaBlendValue(Max);
            return;
        }
        window->SetAlphaBlendValue(window->AlphaBlendValue() + Step);
        qx::Sleep(3 * Wait);
    }
}

void TAdvSmoothSplashScreen::FadeOut(int Step, int Wait, int Min)
{
    TSplashScreenWindow* window = splashWindow_;
    if (!window || !window->Visible())
        return;
    window->FadeOutWindow(Step, Wait, Min);
}
