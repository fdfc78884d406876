// The message texts that have no catalogue entry: shown as they stand,
// whatever the language. Format strings keep their printf checks.
#pragma once

namespace orv::fixedmsg {

// A text of this list chosen at run time, shown as it stands.
inline constexpr char kAsIs[] = "%s";
// Two texts shown as one, the second below the first.
inline constexpr char kTwoTexts[] = "%s\n%s";

// The frame and its commands.
inline constexpr char kNoSourceChosen[] = "Kein Projekt Source File ausgew\xE4hlt";
inline constexpr char kCompileNeedsProject[] = "Vor dem Compilieren muss ein Projekt geladen werden";
inline constexpr char kTransmitNeedsProject[] = "Vor dem Transmit muss ein Projekt geladen werden";
inline constexpr char kBindSimDriverFirst[] = "Simulationstreiber vorher binden (Startselektion)";

// The read-back: why the selection the refusal asks for is not enough.
inline constexpr char kReadBackSimDrvBound[] =
    "R\xFC"
    "cklesen abgelehnt: an das Projekt ist der Simulationstreiber %s gebunden, das Bedienger\xE4t arbeitet "
    "mit %s (Startauswahl ohne \"Simulationstreiber binden\")";

// The serial link library: what a broken installation lacks.
inline constexpr char kLinkLibMissing[] = "int Error: %s not found";
inline constexpr char kLinkStartMissing[] = "orvlink_start not found in DLL\n";
inline constexpr char kLinkEndMissing[] = "orvlink_end not found in DLL\n";
inline constexpr char kLinkRecMissing[] = "orvlink_rec not found in DLL\n";

// The debug log of a read-back cannot be written: the read-back goes on.
inline constexpr char kDebugLogNotCreated[] = "dbg-failure";

// The simulation: its library cannot be loaded, or its thread not started.
inline constexpr char kSimLibMissingCaption[] = "Fehler";
inline constexpr char kSimThreadCaption[] = "ERROR";
inline constexpr char kSimThreadNotStarted[] = "Error: CreateThread fkt.";

// The start selection's database. The path, the reason and the statement
// follow the text whole, where a formatted text would be cut.
inline constexpr char kDbNotOpened[] = "Could not open database ";
inline constexpr char kDbReasonFollows[] = ": ";
inline constexpr char kDbFileMissing[] = "no such file";
inline constexpr char kInvalidQuery[] = "Invalid query:";

// The print module beside the program: printing without it is refused.
inline constexpr char kPrintModuleMissing[] =
    "Das Druckmodul %s kann nicht geladen werden: Drucken ist nicht m\xF6glich";

// The project options: why the double-word option may not come back from the
// project file, whose reader takes it from the scaled double-word variables.
inline constexpr char kDWordOptionNotHeld[] =
    "Die Projektdatei h\xE4lt die Option nur mit einer skalierten Doppelwortvariablen: "
    "ohne eine solche ist sie nach dem n\xE4"
    "chsten Laden wieder aus.";

// Lists, menus and the project tree.
inline constexpr char kNumberTaken[] = "Nummer %d ist bereits vergeben. Operation abgebrochen.";
inline constexpr char kMenuNodesFull[] = "Bereits 255 Men\xFC-Knoten in diesem Men\xFC definiert";
inline constexpr char kSkActionInUse[] =
    "Diese Softkeyaktion wird in mind. einem Softkeytext verwendet, und kann daher nicht "
    "gel\xF6scht werden";
inline constexpr char kTargetNumberTaken[] = "Ziel-Nummer bereits von Text belegt";
inline constexpr char kOpTextInMenu[] = "Bedientext wird in Menue verwendet";
inline constexpr char kNoExtVarInRcpText[] = "Keine externe Variable im Rezept-Text";
inline constexpr char kVarNameTaken[] = "Variablen-Name schon vergeben: %s";
inline constexpr char kVarInUse[] =
    "Diese Variable wird in mind. einem Text verwendet, und kann daher nicht gel\xF6scht werden";
inline constexpr char kMenuNumberRange[] = "Men\xFC-Nummer muss zwischen 1 und 127 liegen";
inline constexpr char kMenuNumberTaken[] = "Men\xFC-Nummer schon vergeben: %d";
inline constexpr char kMenuNameTaken[] = "Men\xFC-Name schon vergeben: %s";
// Menu nodes and softkey actions are keyed by a byte; the panel holds
// softkey texts 0..127.
inline constexpr char kNodeNumberRange[] = "Nummer muss zwischen 1 und 255 liegen";
inline constexpr char kSkTextNumberRange[] = "Nummer muss zwischen 0 und 127 (255) liegen";
// The questions before a delete, and an edit the list refuses.
inline constexpr char kAskDeleteMenu[] = "Men\xFC wirklich l\xF6schen?";
inline constexpr char kAskDeleteSkAction[] = "Softkey-Aktion wirklich l\xF6schen?";
inline constexpr char kAskDeleteSkText[] = "Softkeytext wirklich l\xF6schen?";
inline constexpr char kAskDeleteText[] = "Soll der Text wirklich gel\xF6scht werden?";
inline constexpr char kIntVarNotEditable[] = "Diese interne Variable kann nicht editiert werden";

// Internal errors of the lists, the project tree and the display editor.
inline constexpr char kNoOpText[] = "Kein Bedientext definiert";
inline constexpr char kMenuIdxOutOfBounds[] = "Idx=%d, Max=%d, MnuIdx out of bounds";
inline constexpr char kMenuNotInserted[] = "Failed to insert new menu";
inline constexpr char kRstTxtRowMissing[] = "RstTxtRows: TxtNr=%d, invalid nRow=%d < getAnzahlZeilen()=%d";
inline constexpr char kSavTxtRowMissing[] = "SavTxtRows: TxtNr=%d, invalid nRow=%d < getAnzahlZeilen()=%d";

// Variables placed in a text row.
inline constexpr char kExtVarOnce[] = "Externe Variable d\xFCrfen nur einmal pro Rezepttext eingtragen sein";
inline constexpr char kFourVars[] = "Nur 4 Variable pro Zeile erlaubt";
inline constexpr char kOneAscii[] = "Nur 1 ASCII-Variable pro Zeile erlaubt";
inline constexpr char kAsciiAlone[] = "Ausser 1 ASCII-Variable keine weitere Variable pro Zeile erlaubt";
inline constexpr char kWouldCut[] = "Einf\xFCgen der Variablen w\xFCrde Zeileninhalt abschneiden";
inline constexpr char kOverVar[] = "Variable kann nicht \xFC"
                                   "ber andere Variable geschoben werden";

// Dialogs and the source editor.
inline constexpr char kCharNotInPanelSet[] =
    "Das Zeichen in Zeile %d, Spalte %d gibt es im Zeichensatz des Panels nicht. "
    "Die Datei wurde nicht gespeichert.";
inline constexpr char kNotFound[] = "%s: nicht gefunden";
inline constexpr char kReplaceCount[] = "%d Ersetzungen";
inline constexpr char kAdrTooLow[] = "Adr muss >= 4 sein";
inline constexpr char kAdrTooHigh[] = "Adr muss <= 255 sein";
inline constexpr char kValueTooLow[] = "Wert muss >= 0 sein";
inline constexpr char kValueTooHigh[] = "Wert muss <= 65535 sein";
inline constexpr char kValueRange[] = "Wert '%s' muss zwischen %d und %d liegen";
inline constexpr char kEmptySourceRefused[] = "Der Projektsource ist leer und wird nicht gespeichert.";
// The editor's text would replace a project changed in memory since the
// editor opened.
inline constexpr char kAskGiveUpMemoryChanges[] = "Die \xC4nderungen am Projekt seit dem \xD6"
                                                  "ffnen des Projektsource gehen verloren. "
                                                  "Projektsource trotzdem \xFC"
                                                  "bernehmen?";

// A project read on a shipped firmware placeholder: the panel's own
// variables come from the maker's image only.
inline constexpr char kFirmwarePlaceholderVar[] =
    "Firmware %s ist ein Platzhalter ohne die Variablen des Bedienger\xE4ts: '%s' ist nicht bekannt";

// Why a setting stays as the project file holds it on this panel type.
inline constexpr char kDateModeNotHeld[] = "Die Projektdatei dieses Panels h\xE4lt kein Datumsformat: es bleibt EU.";
inline constexpr char kMemPartitionNotHeld[] = "Die Projektdatei dieses Panels h\xE4lt keine Speicheraufteilung.";
inline constexpr char kPrnNotHeld[] = "Die Projektdatei dieses Panels h\xE4lt keine Druckerparameter.";
inline constexpr char kPrnInitNotHeld[] = "Die Projektdatei dieses Panels h\xE4lt keine Initialisierung des Druckers.";
inline constexpr char kPrnLineNotHeld[] =
    "Die Projektdatei dieses Panels h\xE4lt Handshake, Druckrichtung und Timeout nicht: "
    "es bleiben XON/XOFF, aufw\xE4rts und 1 Sekunde.";
inline constexpr char kCtrlVarMissing[] = "Steuersequenz %d: diesem Projekt fehlt die Variable %s, die sie h\xE4lt.";

} // namespace orv::fixedmsg
