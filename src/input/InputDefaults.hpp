#pragma once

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
    /// The built-in default of one binding.
    static const char* builtIn(int player, bool pad, int action, Writer writer);

    /// True when bindings are stored: the single key "PP_1_Desktop_Left" stands for all.
    static bool bindingsExist();
    /// Writes the defaults unless bindings are stored; true when it wrote.
    static bool writeIfMissing(const DefaultInputsValues* asset, Writer writer);
};
