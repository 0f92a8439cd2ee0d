#pragma once

// Maps the font families of the interface and of printed labels that Linux lacks ("Segoe UI",
// "Segoe", "Meiryo UI", "Times New Roman") to installed families. Needs the application object.
void installFontSubstitutes();
