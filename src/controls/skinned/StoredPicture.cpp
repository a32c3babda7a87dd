/*
 * Fills StoredPicture's byte buffer from memory, compiled-in resources or a file, and measures it
 * by decoding those bytes with GDI+ whenever GetImageSizes runs. setData is the common store: it
 * copies the bytes, marks the picture non-empty and forgets the resource name. The resource
 * loaders check that the bytes exist before loading, so a missing name or ID leaves the picture as
 * it was.
 */
#include "controls/skinned/StoredPicture.h"

#include "Artwork.h"
#include "platform/gdiplus/Image.h"

namespace qx {

ByteView pictureResource(const std::string& name)
{
    const std::string_view bytes = art::resource(name);
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

bool StoredPicture::GetImageSizes()
{
    if (isEmpty_ || data_.empty())
        return false;
    const gdiplus::Image image = gdiplus::Image::FromStream(data_);
    width_ = image.GetWidth();
    height_ = image.GetHeight();
    return true;
}

bool StoredPicture::LoadFromBytes(ByteView bytes, std::string*)
{
    LoadFromStream(bytes);
    return !isEmpty_;
}

void StoredPicture::LoadFromResourceName(const std::string& name)
{
    const ByteView bytes = pictureResource(name);
    if (bytes.empty())
        return;
    LoadFromStream(bytes);
    // Set after LoadFromStream, so the name survives even when the load clears it through setData.
    resourceName_ = name;
}

bool StoredPicture::LoadFromResourceID(int id)
{
    // Resource IDs are looked up by name, so ID 3 becomes "#3".
    const std::string name = "#" + std::to_string(id);
    if (pictureResource(name).empty())
        return false;
    LoadFromResourceName(name);
    return true;
}

void StoredPicture::setData(ByteView bytes)
{
    data_.assign(bytes.begin(), bytes.end());
    isEmpty_ = false;
    resourceName_.clear();
}

void StoredPicture::assignPicture(const StoredPicture* source)
{
    // Marked empty first, then recomputed from the bytes, so a self-assignment still corrects the
    // flag.
    isEmpty_ = true;
    if (!source) {
        data_.clear();
        resourceName_.clear();
        Changed();
        fire(OnClear, nullptr);
    } else {
        // A self-assignment keeps the bytes and raises no Changed.
        if (source != this) {
            data_ = source->data_;
            resourceName_ = source->resourceName_;
        }
        isEmpty_ = data_.empty();
        if (source != this)
            Changed();
    }
    // On an empty picture this returns false and leaves width_ and height_ at their last values.
    GetImageSizes();
}

void StoredPicture::assignGraphic(const TGraphic& source)
{
    setData(source.SaveToBytes());
    Changed();
    GetImageSizes();
}

bool StoredPicture::readFile(const std::string& fileName)
{
    Bytes bytes;
    if (!readFileBytes(fileName, bytes, nullptr)) {
        // The old bytes stay, but the picture now reports itself empty.
        isEmpty_ = true;
        return false;
    }
    setData(bytes);
    fire(OnClear, nullptr);
    return true;
}

} // namespace qx
