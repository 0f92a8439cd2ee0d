#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// Picks the language from the settings (else from the system), installs its translator for
// the life of the process with the application as parent, and writes the code it finally
// tried back into the settings. A language that loads from nowhere falls back to English;
// when that fails too no translator is installed.
void setupTranslator(QCoreApplication *application);

// Loads "nax_<code>.qm" from the folder "lang" beside the executable, else from the
// resources. A code that is not a plain language code loads nothing.
bool loadTranslation(QTranslator *translator, const QString &code);

// Letters and "_", 2 to 8 characters: a setting that could name a path is no language.
bool isPlainLanguageCode(const QString &code);

// The folder beside the executable that may hold translation files.
QString translationFolderBesideExecutable();
