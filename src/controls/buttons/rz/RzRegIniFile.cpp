/*
 * Keeps settings in an INI file held in memory, with the file's path worked out from the path
 * type, special folder and path fields. The first read or write, or the first after
 * refreshStorage_ is set, resolves the path, loads a TMemIniFile and stores the resolved path back
 * into path_. Every write method changes the in-memory copy and then calls written(), which sets
 * the encoding and saves the whole file. Reads go straight to the loaded copy.
 */
#include "controls/buttons/rz/RzRegIniFile.h"

#include "platform/gui/Application.h"
#include "platform/gui/IniFile.h"
#include "platform/gui/SpecialFolders.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using qx::executablePath;

// Empty for a folder this system does not offer: the file then lies beside the executable.
std::string specialFolderPath(TRzSpecialFolder folder)
{
    // Each folder choice maps to a shell folder id. sfNone falls through to the empty result.
    switch (folder) {
    case sfUserAppDataRoaming: return qx::specialFolderPath(CSIDL_APPDATA);
    case sfUserAppDataLocal: return qx::specialFolderPath(CSIDL_LOCAL_APPDATA);
    case sfUserDocuments: return qx::specialFolderPath(CSIDL_PERSONAL);
    case sfProgramData: return qx::specialFolderPath(CSIDL_COMMON_APPDATA);
    case sfNone: break;
    }
    return {};
}

// feDefault falls through to plain UTF-8, written without a byte-order mark.
qx::IniEncoding encodingOf(TRzIniFileEncoding e)
{
    switch (e) {
    case feUTF8: return qx::IniEncoding::Utf8WithMark;
    case feUnicode: return qx::IniEncoding::Utf16;
    case feDefault: break;
    }
    return qx::IniEncoding::Utf8;
}

// replace_extension swaps an existing extension or adds one, so "app.exe" becomes "app.ini" and
// "settings" becomes "settings.ini".
std::string withIniExtension(fs::path p) { return p.replace_extension(".ini").string(); }

} // namespace

TRzRegIniFile::TRzRegIniFile(TComponent* AOwner) : TComponent(AOwner) {}

TRzRegIniFile::~TRzRegIniFile() = default;

std::string TRzRegIniFile::resolvePath() const
{
    std::string p = path_;
    if (pathType_ == ptRegistry) {
        // The key path names a file below the user's configuration folder.
        if (p.empty()) {
            // With no key path, the key is Software\Temp plus the application title, or the
            // executable's stem when there is no title. For "C:\Tools\app.exe" with an empty
            // title, this gives "\Software\Temp\app".
            const std::string title = Application ? Application->Title() : std::string();
            p = "\\Software\\Temp\\" + (title.empty() ? fs::path(executablePath()).stem().string() : title);
        }
        std::string relative = p;
        // Backslashes become slashes and leading slashes are stripped, so the key joins below the
        // base folder. An absolute right-hand side would otherwise replace the base.
        // "\Software\Temp\app" ends up as "Software/Temp/app.ini" under the roaming folder.
        for (char& c : relative)
            if (c == '\\')
                c = '/';
        while (!relative.empty() && relative.front() == '/')
            relative.erase(relative.begin());
        // If the roaming folder path is empty, the result is just the relative key path with
        // ".ini".
        const fs::path base = specialFolderPath(sfUserAppDataRoaming);
        return (base / (relative + ".ini")).string();
    }
    // The directory part of the path is created below the special folder, and creation errors are
    // ignored. The file name is kept with ".ini"; an empty path uses the executable's name
    // instead, so "app.exe" gives "<folder>/app.ini". An empty folder path skips this block.
    if (specialFolder_ != sfNone) {
        const std::string folder = specialFolderPath(specialFolder_);
        if (!folder.empty()) {
            const fs::path dir = fs::path(folder) / fs::path(p).parent_path();
            std::error_code ignored;
            fs::create_directories(dir, ignored);
            const fs::path name = p.empty() ? fs::path(executablePath()).filename() : fs::path(p).filename();
            p = withIniExtension(dir / name);
        }
    }
    // An empty path gives the executable's path with ".ini". A bare file name is placed beside the
    // executable with ".ini". A path with a directory is returned as it stands, with no extension
    // added.
    if (p.empty())
        return withIniExtension(executablePath());
    if (!fs::path(p).has_parent_path())
        return withIniExtension(fs::path(executablePath()).parent_path() / p);
    return p;
}

TMemIniFile& TRzRegIniFile::storage()
{
    // The resolved path overwrites path_, so any later resolution starts from it rather than from
    // the value originally set.
    if (refreshStorage_ || !ini_) {
        ini_.reset();
        const std::string p = resolvePath();
        ini_ = std::make_unique<TMemIniFile>(p, encodingOf(fileEncoding_));
        path_ = p;
        refreshStorage_ = false;
    }
    return *ini_;
}

void TRzRegIniFile::written()
{
    // The encoding is applied before each save, so a change to fileEncoding_ takes effect on the
    // next write without reloading the file.
    ini_->SetEncoding(encodingOf(fileEncoding_));
    ini_->UpdateFile();
}

bool TRzRegIniFile::SectionExists(const std::string& Section) { return storage().SectionExists(Section); }

bool TRzRegIniFile::ValueExists(const std::string& Section, const std::string& Name)
{
    return storage().ValueExists(Section, Name);
}

bool TRzRegIniFile::ReadBool(const std::string& Section, const std::string& Name, bool Default)
{
    return storage().ReadBool(Section, Name, Default);
}

void TRzRegIniFile::WriteBool(const std::string& Section, const std::string& Name, bool Value)
{
    storage().WriteBool(Section, Name, Value);
    written();
}

int TRzRegIniFile::ReadInteger(const std::string& Section, const std::string& Name, int Default)
{
    return storage().ReadInteger(Section, Name, Default);
}

void TRzRegIniFile::WriteInteger(const std::string& Section, const std::string& Name, int Value)
{
    storage().WriteInteger(Section, Name, Value);
    written();
}

std::string TRzRegIniFile::ReadString(const std::string& Section, const std::string& Name, const std::string& Default)
{
    return storage().ReadString(Section, Name, Default);
}

void TRzRegIniFile::WriteString(const std::string& Section, const std::string& Name, const std::string& Value)
{
    storage().WriteString(Section, Name, Value);
    written();
}

double TRzRegIniFile::ReadFloat(const std::string& Section, const std::string& Name, double Default)
{
    return storage().ReadFloat(Section, Name, Default);
}

void TRzRegIniFile::WriteFloat(const std::string& Section, const std::string& Name, double Value)
{
    storage().WriteFloat(Section, Name, Value);
    written();
}

TDateTime TRzRegIniFile::ReadDate(const std::string& Section, const std::string& Name, TDateTime Default)
{
    return storage().ReadDate(Section, Name, Default);
}

void TRzRegIniFile::WriteDate(const std::string& Section, const std::string& Name, TDateTime Value)
{
    storage().WriteDate(Section, Name, Value);
    written();
}

TDateTime TRzRegIniFile::ReadTime(const std::string& Section, const std::string& Name, TDateTime Default)
{
    return storage().ReadTime(Section, Name, Default);
}

void TRzRegIniFile::WriteTime(const std::string& Section, const std::string& Name, TDateTime Value)
{
    storage().WriteTime(Section, Name, Value);
    written();
}

TDateTime TRzRegIniFile::ReadDateTime(const std::string& Section, const std::string& Name, TDateTime Default)
{
    return storage().ReadDateTime(Section, Name, Default);
}

void TRzRegIniFile::WriteDateTime(const std::string& Section, const std::string& Name, TDateTime Value)
{
    storage().WriteDateTime(Section, Name, Value);
    written();
}

int TRzRegIniFile::ReadBinaryStream(const std::string& Section, const std::string& Name, qx::Bytes& Value)
{
    return storage().ReadBinaryStream(Section, Name, Value);
}

void TRzRegIniFile::WriteBinaryStream(const std::string& Section, const std::string& Name, qx::ByteView Value)
{
    storage().WriteBinaryStream(Section, Name, Value);
    written();
}

std::vector<std::string> TRzRegIniFile::ReadSection(const std::string& Section) { return storage().ReadSection(Section); }
std::vector<std::string> TRzRegIniFile::ReadSections() { return storage().ReadSections(); }

std::vector<std::string> TRzRegIniFile::ReadSectionValues(const std::string& Section)
{
    return storage().ReadSectionValues(Section);
}

void TRzRegIniFile::EraseSection(const std::string& Section)
{
    storage().EraseSection(Section);
    written();
}

void TRzRegIniFile::DeleteKey(const std::string& Section, const std::string& Name)
{
    storage().DeleteKey(Section, Name);
    written();
}
