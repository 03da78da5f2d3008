#pragma once
#include <string>

class DefaultInputsValues;

/// Writes the default bindings of both players into the preference store.
class InputDefaults {
public:
    /// Who writes: player 2's keyboard defaults differ between the race scene (A/D/W/S)
    /// and the remapping screen (S/F/E/D).
    enum class Writer { RaceScene, RemappingScreen };

    /// From the asset when one is given, otherwise from the built-in table.
    static void DefaultInputsParameters(const DefaultInputsValues* asset, Writer writer);
    /// All 36 keys from the asset. An asset short of entries falls back to the table.
    static void InputsData(const DefaultInputsValues& asset, Writer writer);
    /// All 36 keys from the built-in table.
    static void InputsNoData(Writer writer);
    /// The default of one binding: the asset's when it is complete, otherwise the table's.
    static std::string defaultOf(const DefaultInputsValues* asset, Writer writer, int player, bool pad, int action);
    /// The built-in default of one binding.
    static const char* builtIn(int player, bool pad, int action, Writer writer);

    /// True when all 36 bindings are stored.
    static bool bindingsExist();
    /// Writes the default of every binding not stored (all 36 on a first launch; the rest
    /// of a set a crash left half-written), keeping those stored; true when it wrote any.
    static bool writeIfMissing(const DefaultInputsValues* asset, Writer writer);

private:
    /// Writes the defaults (only the missing ones with `onlyMissing`) in one batch; how many.
    static int write(const DefaultInputsValues* asset, Writer writer, bool onlyMissing);
};
