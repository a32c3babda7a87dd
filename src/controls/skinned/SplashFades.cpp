// The splash's fades: the fade-in of a window just shown, the window's fades and the
// component's FadeIn and FadeOut. One loop moves an alpha value a step at a time to its end:
// a layered window's Opacity, handed on by PushLayer, or another window's alpha value. Every
// step goes to the window system at once; between steps the loop sleeps on the GUI thread
// (qx::Sleep), so no event or timer is handled during a fade. Where the window system shows
// no opacity (no compositing manager) only the values change and the window stays opaque.

#include "controls/skinned/AdvSmoothSplashScreen.h"
#include "platform/sync/Sleep.h"

#include <algorithm>
#include <functional>

namespace {

// A step below one alpha unit, or an end beyond the alpha range, would never be reached.
int wholeStep(int step) { return std::max(step, 1); }
int alpha(int value) { return std::clamp(value, 0, 255); }

enum class Towards { Up, Down };

struct FadeSteps
{
    int step;            // alpha units a step; the last step stops at the end
    int pauseMs;         // the pause after each step
    bool pauseAfterLast; // whether the last step is followed by a pause too
};

// The one fade loop: value moves towards end a step at a time, each value shown as it is
// reached. A value already at or beyond end (seen from its direction) does not move.
void fade(int value, int end, Towards way, FadeSteps steps, const std::function<void(int)>& show)
{
    const int sign = way == Towards::Up ? 1 : -1;
    const int step = wholeStep(steps.step);
    while (sign * (end - value) > 0) {
        const bool last = sign * (end - value) <= step;
        value = last ? end : value + sign * step;
        show(value);
        if (last && !steps.pauseAfterLast)
            return;
        qx::Sleep(steps.pauseMs);
    }
}

} // namespace

void TSplashScreenWindow::FadeInLayered(int Step, int Wait, int Max)
{
    fade(opacity_, alpha(Max), Towards::Up, {Step, Wait, false}, [this](int v) {
        opacity_ = v;
        PushLayer();
    });
}

void TSplashScreenWindow::FadeOutWindow(int Step, int Wait, int Min)
{
    Min = alpha(Min);
    if (forcedTransparent_) {
        fade(opacity_, Min, Towards::Down, {Step, Wait, false}, [this](int v) {
            opacity_ = v;
            PushLayer();
        });
        return;
    }
    fade(AlphaBlendValue(), Min, Towards::Down, {Step, 3 * Wait, false}, [this](int v) { SetAlphaBlendValue(v); });
}

// The fade-in of a window just shown: a layered window with dsFadeInOut fades in to full
// opacity; another moves five units every 5 ms to MaxOpacity, and is left at MaxOpacity in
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
        const int start = window.AlphaBlendValue();
        fade(start, max, start <= max ? Towards::Up : Towards::Down, {5, 5, true},
             [&window](int v) { window.SetAlphaBlendValue(v); });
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
    fade(window->AlphaBlendValue(), alpha(Max), Towards::Up, {Step, 3 * Wait, false},
         [window](int v) { window->SetAlphaBlendValue(v); });
}

void TAdvSmoothSplashScreen::FadeOut(int Step, int Wait, int Min)
{
    TSplashScreenWindow* window = splashWindow_;
    if (!window || !window->Visible())
        return;
    window->FadeOutWindow(Step, Wait, Min);
}
