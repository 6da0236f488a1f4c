#pragma once
// The character type the terminal backend draws its glyphs in.

// Switches the character type to UTF-8 when the environment's locale is not (LANG unset
// or C). Returns whether the locale is UTF-8 afterwards.
bool EnsureUtf8Locale();
