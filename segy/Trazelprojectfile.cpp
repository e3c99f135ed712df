/*
 * Writes and reads the parameter record as sectioned keys through App::IniSettings. ExchangeKeys
 * is the single list of keys: driven by ProjectWriter it writes each field, driven by
 * ProjectReader it reads each one back, so names, sections and order are shared by both. Saving
 * reads the file's present text first, writes the keys into it in memory and then replaces the
 * file atomically. Loading reads every key, with zero for what is missing, and then ClampCounts
 * bounds the counts that index the arrays.
 */
#include "segy/Trazelprojectfile.h"

#include "framework/app/IniSettings.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Stringutils.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr std::int32_t DefaultListCount = 100;
// The decimals used for doubles unless a key passes its own.
constexpr int ValueDecimals = 3;

// Writes the record's keys.
class ProjectWriter {
public:
    explicit ProjectWriter(App::IniSettings& ini) : ini_(ini) {}

    // A double read back by the plain double reader, or (Float) by the float reader.
    void Double(const char* section, const char* key, double value, int decimals = ValueDecimals)
    {
        ini_.WriteDouble(section, key, value, decimals);
    }
    // Written exactly as Double; the two differ only in how ProjectReader reads them back.
    void Float(const char* section, const char* key, double value, int decimals = ValueDecimals)
    {
        Double(section, key, value, decimals);
    }
    void Text(const char* section, const char* key, const std::string& value) { ini_.WriteString(section, key, value); }
    void Integer(const char* section, const char* key, std::int32_t value) { ini_.WriteInteger(section, key, value); }
    void Colour(const char* section, const char* key, std::uint32_t value)
    {
        // The bits pass through int32 unchanged and ProjectReader casts them back; a 0x00BBGGRR
        // value is never negative as an integer.
        ini_.WriteInteger(section, key, static_cast<std::int32_t>(value));
    }
    void Bool(const char* section, const char* key, bool value) { ini_.WriteBool(section, key, value); }
    template <std::size_t N>
    void Integers(const char* section, const char* key, const std::array<std::int32_t, N>& values)
    {
        ini_.WriteIntegerArray(section, key, values.data(), N);
    }
    template <std::size_t N>
    void Bools(const char* section, const char* key, const std::array<bool, N>& values)
    {
        ini_.WriteBoolArray(section, key, values.data(), N);
    }
    template <std::size_t N>
    void SinglePrecisionValues(const char* section, const char* key, const std::array<double, N>& values)
    {
        // All N entries are written, including filter slots beyond FilterNumFilters.
        ini_.WriteDoubleArray(section, key, values.data(), ValueDecimals, N);
    }
    template <std::size_t N>
    void Constants(const char* section, const char* key, const std::array<sps_constant_struct, N>& values)
    {
        // Each constant's Latin-1 text is written as UTF-8, every one of the N entries, empty ones
        // included.
        std::vector<std::string> list;
        for (const sps_constant_struct& value : values)
            list.push_back(Latin1ToUtf8(value.View()));
        ini_.WriteStringList(section, key, list);
    }

private:
    App::IniSettings& ini_;
};

// Reads the record's keys; what is missing reads as zero.
class ProjectReader {
public:
    explicit ProjectReader(const App::IniSettings& ini) : ini_(ini) {}

    // The decimals parameter is ignored; it lets ExchangeKeys make the same call on both classes.
    void Double(const char* section, const char* key, double& value, int = 0)
    {
        value = ini_.ReadDouble(section, key, 0.0);
    }
    void Float(const char* section, const char* key, double& value, int = 0)
    {
        // Keys written through Float are read through the float reader with a float default.
        value = ini_.ReadFloat(section, key, 0.0f);
    }
    void Text(const char* section, const char* key, std::string& value) { value = ini_.ReadString(section, key, ""); }
    void Integer(const char* section, const char* key, std::int32_t& value) { value = ini_.ReadInteger(section, key, 0); }
    void Colour(const char* section, const char* key, std::uint32_t& value)
    {
        // Cast back from the int32 that the writer stored, which gives the same bits.
        value = static_cast<std::uint32_t>(ini_.ReadInteger(section, key, 0));
    }
    void Bool(const char* section, const char* key, bool& value) { value = ini_.ReadBool(section, key, false); }
    template <std::size_t N>
    void Integers(const char* section, const char* key, std::array<std::int32_t, N>& values)
    {
        ini_.ReadIntegerArray(section, key, 0, values.data(), N);
    }
    template <std::size_t N>
    void Bools(const char* section, const char* key, std::array<bool, N>& values)
    {
        ini_.ReadBoolArray(section, key, false, values.data(), N);
    }
    template <std::size_t N>
    void SinglePrecisionValues(const char* section, const char* key, std::array<double, N>& values)
    {
        ini_.ReadDoubleArray(section, key, 0.0, values.data(), N);
    }
    // The stored items close up; entries beyond the stored list keep their text.
    template <std::size_t N>
    void Constants(const char* section, const char* key, std::array<sps_constant_struct, N>& values)
    {
        const std::vector<std::string> list = ini_.ReadStringList(section, key);
        // Converted back to Latin-1 and cut to 31 characters by Assign; stored items beyond N are
        // ignored.
        for (std::size_t i = 0; i < N && i < list.size(); ++i)
            values[i].Assign(Utf8ToLatin1(list[i]));
    }

private:
    const App::IniSettings& ini_;
};

// Every key of the project file, in its order. Parms is the record, const when writing.
template <class Io, class Parms>
void ExchangeKeys(Io& io, Parms& p)
{
    // Version keeps 2 decimals, the only key written with fewer than ValueDecimals.
    io.Double("GENERAL", "Version", p.Version, 2);

    io.Text("SETUP", "SegyFile", p.SegyFile);
    io.Integer("SETUP", "NumTraceHeader", p.NumTraceHeader);
    io.Bool("SETUP", "BigEndian", p.BigEndian);
    io.Bool("SETUP", "Cggv", p.Cggv);
    io.Integer("SETUP", "SampleFormat", p.SampleFormat);
    io.Integer("SETUP", "RecLenUsed", p.RecLenUsed);
    io.Integers("SETUP", "AnnotationNdx", p.AnnotationNdx);
    io.Integers("SETUP", "SortNdx", p.SortNdx);
    io.Colour("SETUP", "FillColour", p.FillColour);
    io.Colour("SETUP", "TraceColour", p.TraceColour);
    io.Colour("SETUP", "InternalPickColour", p.InternalPickColour);
    io.Colour("SETUP", "ExternalPickColour", p.ExternalPickColour);
    io.Bool("SETUP", "TraceSorting", p.TraceSorting);

    io.Bools("PLOT", "PanelVisible", p.PanelVisible);
    io.Bool("PLOT", "WiggleFill", p.WiggleFill);
    io.Integer("PLOT", "Polarity", p.Polarity);
    io.Bool("PLOT", "TimeLines", p.TimeLines);

    // Gain keeps 5 decimals: at 3, a gain of 0.0004 would be written as 0.000 and read back as 0,
    // which means automatic.
    io.Float("PLOT_DISPLAY", "Gain", p.Gain, 5);
    io.Float("PLOT_DISPLAY", "TracesPerCm", p.TracesPerCm);
    io.Integer("PLOT_DISPLAY", "TracesPerPage", p.TracesPerPage);
    io.Integer("PLOT_DISPLAY", "RecLenPlot", p.RecLenPlot);
    io.Bool("PLOT_DISPLAY", "InterTrace", p.InterTrace);

    io.Bool("PLOT_AGC", "Agc", p.Agc);
    io.Integer("PLOT_AGC", "AgcGate", p.AgcGate);
    io.Float("PLOT_AGC", "AgcLevel", p.AgcLevel);
    io.Float("PLOT_AGC", "AgcFactor", p.AgcFactor);

    io.Bool("PLOT_FILTER", "FilterOn", p.FilterOn);
    // Read back without a check here; ClampCounts bounds it after loading.
    io.Integer("PLOT_FILTER", "FilterNumFilters", p.FilterParms.FilterNumFilters);
    io.Float("PLOT_FILTER", "FilterLength", p.FilterParms.FilterLength);
    io.Integer("PLOT_FILTER", "FilterMP", p.FilterParms.FilterMP);
    io.Integers("PLOT_FILTER", "FilterType", p.FilterParms.FilterType);
    io.SinglePrecisionValues("PLOT_FILTER", "Filter", p.FilterParms.Filter);

    io.Bool("PLOT_FB_PICK", "OutputFbPicks", p.OutputFbPicks);
    io.Bool("PLOT_FB_PICK", "NoiseWinFixed", p.NoiseWinFixed);
    io.Integer("PLOT_FB_PICK", "FbNoiseWin", p.FbNoiseWin);
    io.Integer("PLOT_FB_PICK", "FbSignalWin", p.FbSignalWin);
    io.Float("PLOT_FB_PICK", "FbMinSnRatio", p.FbMinSnRatio);
    io.Integer("PLOT_FB_PICK", "FbMinTime", p.FbMinTime);
    io.Integer("PLOT_FB_PICK", "FbMaxTime", p.FbMaxTime);
    io.Bool("PLOT_FB_PICK", "FbConstrainVelocity", p.FbConstrainVelocity);
    io.Integer("PLOT_FB_PICK", "FbMinVelocity", p.FbMinVelocity);
    io.Integer("PLOT_FB_PICK", "FbMaxVelocity", p.FbMaxVelocity);

    io.Double("PLOT_LMO", "NmoVelocity", p.NmoVelocity);
    io.Integer("PLOT_LMO", "NmoOffset", p.NmoOffset);

    io.Text("EXPORT", "ExportFile", p.ExportFile);
    io.Integer("EXPORT", "ExportFormat", p.ExportFormat);
    io.Bool("EXPORT", "ExportHeaderRow", p.ExportHeaderRow);
    io.Bool("EXPORT", "ExportAppend", p.ExportAppend);
    io.Integer("EXPORT", "ExportFromTrace", p.ExportFromTrace);
    io.Integer("EXPORT", "ExportToTrace", p.ExportToTrace);
    io.Integer("EXPORT", "NumOutputFields", p.NumOutputFields);
    // The whole 100-entry array is stored, whatever NumOutputFields holds.
    io.Integers("EXPORT", "OutputField", p.OutputField);
    io.Bool("EXPORT", "ExportSpsSource", p.ExportSpsSource);
    io.Bool("EXPORT", "ExportSpsReceiver", p.ExportSpsReceiver);
    io.Bool("EXPORT", "ExportSpsRelation", p.ExportSpsRelation);
    io.Integers("EXPORT", "TraceHeaderSourceField", p.TraceHeaderSourceField);
    io.Integers("EXPORT", "TraceHeaderReceiverField", p.TraceHeaderReceiverField);
    io.Integers("EXPORT", "TraceHeaderRelationField", p.TraceHeaderRelationField);
    io.Constants("EXPORT", "SpsXConstant", p.SpsXConstant);

    io.Text("IMPORT", "ImportFile", p.ImportFile);
    io.Double("IMPORT", "PickScale", p.PickScale);
    io.Integer("IMPORT", "NumInputFields", p.NumInputFields);
    io.Integers("IMPORT", "InputField", p.InputField);

    io.Integers("SEARCH", "SrchNdx", p.SrchNdx);
}

// Keeps the counts within the arrays they index, whatever the file held.
void ClampCounts(trazel_parm_struct& p)
{
    // A count read from the file may hold anything; clamping keeps it within its array, so
    // NumOutputFields 250 becomes 100 and -3 becomes 0.
    p.NumTraceHeader = std::clamp(p.NumTraceHeader, 0, 100);
    p.NumOutputFields = std::clamp(p.NumOutputFields, 0, static_cast<std::int32_t>(p.OutputField.size()));
    p.NumInputFields = std::clamp(p.NumInputFields, 0, static_cast<std::int32_t>(p.InputField.size()));
    p.FilterParms.FilterNumFilters =
        std::clamp(p.FilterParms.FilterNumFilters, 0, static_cast<std::int32_t>(p.FilterParms.FilterType.size()));
    // Only a lower bound: a negative record length becomes 0, the whole record.
    p.RecLenUsed = std::max(p.RecLenUsed, 0);
}

} // namespace

std::string ProjectFileText(std::string_view present, const trazel_parm_struct& parms)
{
    // The in-memory settings start from the present text, so the keys are written into it and not
    // into an empty file.
    App::IniSettings ini(App::IniSettings::InMemoryText{}, present, DefaultListCount);
    ProjectWriter writer(ini);
    ExchangeKeys(writer, parms);
    return ini.Text();
}

bool SaveProjectFile(const std::string& path, const trazel_parm_struct& parms, std::string* error)
{
    std::string present;
    std::string failure;
    // Each step runs only when the one before succeeded: reading the present file, making its
    // folder, then replacing the file atomically with the new text.
    const bool saved = App::ReadSettingsFile(path, present, failure) && Utils::CreateFolderOf(path, failure) &&
                       Utils::WriteFileAtomically(path, ProjectFileText(present, parms), failure);
    // error receives failure whether or not the save succeeded.
    if (error)
        *error = failure;
    return saved;
}

bool LoadProjectFile(const std::string& path, trazel_parm_struct& parms, std::string* error)
{
    struct stat status {};
    // A path that stat cannot reach is reported with the errno text before any settings are
    // opened.
    if (::stat(path.c_str(), &status) != 0) {
        if (error)
            *error = FileErrorText(path, errno);
        return false;
    }
    const App::IniSettings ini(path, true, DefaultListCount);
    if (!ini.IsOk()) {
        if (error)
            *error = ini.LastError();
        return false;
    }
    ProjectReader reader(ini);
    // Keys absent from the file set their fields to zero, not to the record's defaults (BigEndian
    // becomes false); SPS constants beyond the stored list keep their text.
    ExchangeKeys(reader, parms);
    // Counts are bounded only after every key has been read, so arrays indexed by them stay in
    // range.
    ClampCounts(parms);
    return true;
}
