/*
 * Implements the persistent settings objects behind a skinned splash screen: splash items, list
 * items, heading texts, program info, HTML text and top-layer items. Each Assign copies fields one
 * by one from a source of the same type, and owned sub-objects such as pictures, fonts' holders
 * and rects are copied through their own Assign. Changes travel upward: nested parts fire OnChange
 * into their container, and collection items ask the owning splash screen to repaint. The repaint
 * happens only when the splash is showing, not in design state, and has a window.
 */
#include "controls/skinned/SplashContent.h"

#include "controls/skinned/AdvSmoothSplashScreen.h"

namespace {

// Repaints the window of a splash that is shown (and not being designed).
void invalidateShown(const TAdvSmoothSplashScreen* splash)
{
    // A null splash is accepted, so callers can pass the result of an owner lookup that failed;
    // the window pointer is checked as well, since showing alone does not guarantee one.
    if (splash && splash->Showing() && !splash->ComponentState().Contains(csDesigning) && splash->SplashWindow())
        splash->SplashWindow()->Invalidate();
}

} // namespace

TSplashItem::TSplashItem(TCollection* Collection)
    : TCollectionItem(Collection), picture_(std::make_unique<TAdvGDIPPicture>())
{
}

TSplashItem::~TSplashItem() = default;

void TSplashItem::Refresh()
{
    // Only items held by a TSplashCollection reach a splash owner; otherwise nullptr is passed and
    // nothing repaints.
    const auto* list = dynamic_cast<const TSplashCollection*>(Collection());
    invalidateShown(list ? list->GetOwner() : nullptr);
}

void TSplashListItem::Refresh()
{
    // List items notify through the collection's OnChange handler instead of repainting directly;
    // nothing happens if there is no collection or no handler.
    if (Collection() && Collection()->OnChange)
        Collection()->OnChange(*Collection());
}

void TSplashItem::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TSplashItem*>(&Source);
    // Sources of another type go to the base TPersistent::Assign instead of being ignored.
    if (!s)
        return TPersistent::Assign(Source);
    text_ = s->text_;
    imageIndex_ = s->imageIndex_;
    tag_ = s->tag_;
    // The picture is copied into this item's own picture object, so each item keeps its own.
    picture_->Assign(s->picture_.get());
    posX_ = s->posX_;
    posY_ = s->posY_;
    font_ = s->font_;
}

void TSplashListItem::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TSplashListItem*>(&Source);
    if (!s)
        return TPersistent::Assign(Source);
    htmlText_ = s->htmlText_;
    tag_ = s->tag_;
}

void TListItemsRect::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TListItemsRect*>(&Source);
    if (!s)
        return TPersistent::Assign(Source);
    left_ = s->left_;
    top_ = s->top_;
    width_ = s->width_;
    height_ = s->height_;
}

TSplashListItemsSettings::TSplashListItemsSettings() : rect_(std::make_unique<TListItemsRect>())
{
    htmlFont_.Name = "Tahoma";
}

TSplashListItemsSettings::~TSplashListItemsSettings() = default;

void TSplashListItemsSettings::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TSplashListItemsSettings*>(&Source);
    if (!s)
        return TPersistent::Assign(Source);
    rect_->Assign(*s->rect_);
    space_ = s->space_;
    htmlFont_ = s->htmlFont_;
    urlColor_ = s->urlColor_;
    shadowColor_ = s->shadowColor_;
    shadowOffset_ = s->shadowOffset_;
}

TSplashHeadingText::TSplashHeadingText() : picture_(std::make_unique<TAdvGDIPPicture>())
{
    font_.Name = "Tahoma";
}

TSplashHeadingText::~TSplashHeadingText() = default;

void TSplashHeadingText::SetText(const std::string& Value)
{
    // OnChange fires only when qx::storeChanged reports a change, so setting equal text does not
    // notify.
    if (qx::storeChanged(text_, Value))
        qx::fire(OnChange, this);
}

void TSplashHeadingText::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TSplashHeadingText*>(&Source);
    if (!s)
        return TPersistent::Assign(Source);
    font_ = s->font_;
    location_ = s->location_;
    posX_ = s->posX_;
    posY_ = s->posY_;
    gradientType_ = s->gradientType_;
    colorStart_ = s->colorStart_;
    colorEnd_ = s->colorEnd_;
    opacityStart_ = s->opacityStart_;
    opacityEnd_ = s->opacityEnd_;
    hatchStyle_ = s->hatchStyle_;
    angle_ = s->angle_;
    picture_->Assign(s->picture_.get());
    // Text is set last through SetText, so any OnChange fires after every other field is already
    // copied; the other fields fire nothing by themselves.
    SetText(s->text_);
}

TBasicProgramInfo::TBasicProgramInfo()
    : programName_(std::make_unique<TSplashHeadingText>()), programVersion_(std::make_unique<TSplashHeadingText>())
{
    // Both headings get size 14; only the name is bold, and only the version is moved to 80, 100.
    TFont name = programName_->Font();
    name.SetSize(14);
    name.Style = fsBold;
    programName_->SetFont(name);
    TFont version = programVersion_->Font();
    version.SetSize(14);
    programVersion_->SetFont(version);
    programVersion_->SetPosX(80);
    programVersion_->SetPosY(100);
    // A change in either heading is re-fired as this object's own OnChange, so a listener needs
    // only one handler.
    programName_->OnChange = [this](TObject*) { qx::fire(OnChange, this); };
    programVersion_->OnChange = [this](TObject*) { qx::fire(OnChange, this); };
}

TBasicProgramInfo::~TBasicProgramInfo()
{
    // The handlers capture this; clearing them keeps the headings from calling into an object
    // being destroyed.
    programName_->OnChange = nullptr;
    programVersion_->OnChange = nullptr;
}

void TBasicProgramInfo::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TBasicProgramInfo*>(&Source);
    if (!s)
        return TPersistent::Assign(Source);
    autoLoad_ = s->autoLoad_;
    programName_->Assign(*s->programName_);
    programVersion_->Assign(*s->programVersion_);
    copyRight_ = s->copyRight_;
    copyRightFont_ = s->copyRightFont_;
    copyRightLocation_ = s->copyRightLocation_;
    copyRightPosX_ = s->copyRightPosX_;
    copyRightPosY_ = s->copyRightPosY_;
}

void TAdvSplashHTMLText::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TAdvSplashHTMLText*>(&Source);
    // Self-assignment and sources of another type are ignored silently, with no base fallback.
    if (!s || s == this)
        return;
    text_ = s->text_;
    location_ = s->location_;
    left_ = s->left_;
    top_ = s->top_;
    urlColor_ = s->urlColor_;
    shadowColor_ = s->shadowColor_;
    shadowOffset_ = s->shadowOffset_;
    font_ = s->font_;
    // Fires once, after all fields are copied.
    qx::fire(OnChange, this);
}

TAdvSplashTopLayerItem::TAdvSplashTopLayerItem(TCollection* Collection)
    : TCollectionItem(Collection), fill_(std::make_unique<TGDIPFill>()),
      htmlText_(std::make_unique<TAdvSplashHTMLText>())
{
    // Edits to the fill or HTML text repaint the splash through changed().
    fill_->OnChange = [this](TObject*) { changed(); };
    htmlText_->OnChange = [this](TObject*) { changed(); };
}

TAdvSplashTopLayerItem::~TAdvSplashTopLayerItem()
{
    fill_->OnChange = nullptr;
    htmlText_->OnChange = nullptr;
}

void TAdvSplashTopLayerItem::changed()
{
    if (const auto* items = dynamic_cast<const TAdvSplashTopLayerItems*>(Collection()))
        items->Invalidate();
}

void TAdvSplashTopLayerItem::Assign(const TPersistent& Source)
{
    const auto* s = dynamic_cast<const TAdvSplashTopLayerItem*>(&Source);
    if (!s || s == this)
        return;
    visible_ = s->visible_;
    left_ = s->left_;
    top_ = s->top_;
    width_ = s->width_;
    height_ = s->height_;
    align_ = s->align_;
    fill_->Assign(*s->fill_);
    // This Assign fires OnChange, which already calls changed(), so a repaint can be requested
    // twice.
    htmlText_->Assign(*s->htmlText_);
    changed();
}

void TAdvSplashTopLayerItems::Invalidate() const { invalidateShown(GetOwner()); }

void TAdvSplashTopLayerItems::Update(TCollectionItem* Item)
{
    // The repaint request comes before the base Update runs.
    Invalidate();
    TSplashItemsOf::Update(Item);
}
