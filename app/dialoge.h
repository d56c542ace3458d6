#pragma once
// The message dialogs of the program go through this one interface, so tests
// can answer them.
#include <QString>

class QCoreApplication;
class QTranslator;
class QWidget;

namespace wb {

enum class DlgArt { Information, Warnung, Bestaetigung, Fehler };
enum DlgKnopf : int { Ja = 1, Nein = 2, OK = 4 };

class Dialoge {
 public:
  virtual ~Dialoge() = default;
  // Shows `text` (a carriage return is a line break) and returns the button
  // pressed; closing the dialog otherwise counts as its default button.
  virtual DlgKnopf zeigen(QWidget* parent, DlgArt art, int knoepfe, const QString& text) = 0;
  // Asks for the file to save the picture in, offering `vorschlag`; the
  // chosen path, or empty when the user cancels. Cancels unless overridden.
  virtual QString speichern_unter(QWidget* parent, const QString& vorschlag);
  // The same for the picture's data (CSV); as speichern_unter unless
  // overridden.
  virtual QString daten_speichern_unter(QWidget* parent, const QString& vorschlag);
};

// The standard message boxes of the toolkit.
class QtDialoge : public Dialoge {
 public:
  DlgKnopf zeigen(QWidget* parent, DlgArt art, int knoepfe, const QString& text) override;
  QString speichern_unter(QWidget* parent, const QString& vorschlag) override;
  QString daten_speichern_unter(QWidget* parent, const QString& vorschlag) override;
};

// A carriage return shown as a line break.
QString zeilen(const QString& text);

// Installs the toolkit's own German texts (the standard buttons "Ja" and
// "Nein") whatever the desktop's language: the program speaks German. Null
// when they are not installed; the buttons then keep their English texts.
QTranslator* Qt_Uebersetzung_laden(QCoreApplication& app);

}  // namespace wb
