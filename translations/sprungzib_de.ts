<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BoardFiles</name>
    <message>
        <source>Your progress cannot be saved: %1. The game goes on without saving.</source>
        <translation>Ihr Fortschritt kann nicht gespeichert werden: %1. Das Spiel läuft ohne Speichern weiter.</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1 (%2). The game starts at level 1.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden (%2). Das Spiel beginnt mit Level 1.</translation>
    </message>
    <message>
        <source>The board file %1 cannot be played:

</source>
        <translation>Die Spielfelddatei %1 kann nicht gespielt werden:

</translation>
    </message>
    <message>
        <source>
... and %1 more (zibtool check lists them all)</source>
        <translation>
... und %1 weitere (zibtool check listet sie alle auf)</translation>
    </message>
    <message>
        <source>Cannot read the progress file %1 (%2). The board starts at level 1.</source>
        <translation>Die Fortschrittsdatei %1 kann nicht gelesen werden (%2). Das Spielfeld beginnt mit Level 1.</translation>
    </message>
</context>
<context>
    <name>EditorPalette</name>
    <message>
        <source>Floor</source>
        <translation>Boden</translation>
    </message>
    <message>
        <source>Zib walks on it freely.</source>
        <translation>Zib läuft frei darauf.</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mauer</translation>
    </message>
    <message>
        <source>Solid. A bomb blows it away.</source>
        <translation>Fest. Eine Bombe sprengt sie weg.</translation>
    </message>
    <message>
        <source>Arrow
up</source>
        <translation>Pfeil
hoch</translation>
    </message>
    <message>
        <source>One way: entered only going up. The switch tool turns it round.</source>
        <translation>Einbahn: nur nach oben betretbar. Der Umschalter dreht ihn um.</translation>
    </message>
    <message>
        <source>Arrow
down</source>
        <translation>Pfeil
runter</translation>
    </message>
    <message>
        <source>One way: entered only going down. The switch tool turns it round.</source>
        <translation>Einbahn: nur nach unten betretbar. Der Umschalter dreht ihn um.</translation>
    </message>
    <message>
        <source>Arrow
left</source>
        <translation>Pfeil
links</translation>
    </message>
    <message>
        <source>One way: entered only going left. The switch tool turns it round.</source>
        <translation>Einbahn: nur nach links betretbar. Der Umschalter dreht ihn um.</translation>
    </message>
    <message>
        <source>Arrow
right</source>
        <translation>Pfeil
rechts</translation>
    </message>
    <message>
        <source>One way: entered only going right. The switch tool turns it round.</source>
        <translation>Einbahn: nur nach rechts betretbar. Der Umschalter dreht ihn um.</translation>
    </message>
    <message>
        <source>Hole</source>
        <translation>Loch</translation>
    </message>
    <message>
        <source>Zib falls in and the level starts again; a plank pushed in makes a bridge.</source>
        <translation>Zib fällt hinein und das Level beginnt von vorn; ein hineingeschobenes Brett wird zur Brücke.</translation>
    </message>
    <message>
        <source>Bomb</source>
        <translation>Bombe</translation>
    </message>
    <message>
        <source>Zib picks it up and uses it to blast a wall.</source>
        <translation>Zib hebt sie auf und sprengt damit eine Mauer.</translation>
    </message>
    <message>
        <source>Hidden
bomb</source>
        <translation>Versteckte
Bombe</translation>
    </message>
    <message>
        <source>A bomb that looks like floor until Zib finds it.</source>
        <translation>Eine Bombe, die wie Boden aussieht, bis Zib sie findet.</translation>
    </message>
    <message>
        <source>Switch
tool</source>
        <translation>Um-
schalter</translation>
    </message>
    <message>
        <source>Zib picks it up and uses it to turn an arrow round.</source>
        <translation>Zib hebt ihn auf und dreht damit einen Pfeil um.</translation>
    </message>
    <message>
        <source>Hidden
switch</source>
        <translation>Versteckter
Umschalter</translation>
    </message>
    <message>
        <source>A switch tool that looks like floor until Zib finds it.</source>
        <translation>Ein Umschalter, der wie Boden aussieht, bis Zib ihn findet.</translation>
    </message>
    <message>
        <source>Wall
shift</source>
        <translation>Mauer-
schieber</translation>
    </message>
    <message>
        <source>Stepping on it moves the moving walls one beat.</source>
        <translation>Wer darauf tritt, bewegt die beweglichen Mauern um einen Takt.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Watches its row and column; if it sees Zib, the level starts again.</source>
        <translation>Überwacht ihre Zeile und Spalte; sieht sie Zib, beginnt das Level von vorn.</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Zib pushes it one square.</source>
        <translation>Zib schiebt ihn ein Feld weiter.</translation>
    </message>
    <message>
        <source>Plank
N-S</source>
        <translation>Brett
N-S</translation>
    </message>
    <message>
        <source>A north-south plank: Zib pushes it; pushed into a hole, it becomes a bridge.</source>
        <translation>Ein Brett in Nord-Süd-Richtung: Zib schiebt es; in ein Loch geschoben, wird es zur Brücke.</translation>
    </message>
    <message>
        <source>Plank
E-W</source>
        <translation>Brett
O-W</translation>
    </message>
    <message>
        <source>An east-west plank: Zib pushes it; pushed into a hole, it becomes a bridge.</source>
        <translation>Ein Brett in Ost-West-Richtung: Zib schiebt es; in ein Loch geschoben, wird es zur Brücke.</translation>
    </message>
    <message>
        <source>Bridge
N-S</source>
        <translation>Brücke
N-S</translation>
    </message>
    <message>
        <source>A bridge over a hole, crossed only north or south.</source>
        <translation>Eine Brücke über einem Loch, nur nach Norden oder Süden zu überqueren.</translation>
    </message>
    <message>
        <source>Bridge
E-W</source>
        <translation>Brücke
O-W</translation>
    </message>
    <message>
        <source>A bridge over a hole, crossed only east or west.</source>
        <translation>Eine Brücke über einem Loch, nur nach Osten oder Westen zu überqueren.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>The way out: reached unseen, it completes the level.</source>
        <translation>Der Weg hinaus: ungesehen erreicht, ist das Level geschafft.</translation>
    </message>
    <message>
        <source>Deto-
nator</source>
        <translation>Zün-
der</translation>
    </message>
    <message>
        <source>Stepping on it sets off every bomb on the level.</source>
        <translation>Wer darauf tritt, zündet jede Bombe im Level.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Level texts (*.[lL][vV][lL])</source>
        <translation>Level-Texte (*.[lL][vV][lL])</translation>
    </message>
    <message>
        <source>Board files (*.[bB][rR][dD])</source>
        <translation>Spielfelddateien (*.[bB][rR][dD])</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>zib::AboutBox</name>
    <message>
        <source>About SprungZib</source>
        <translation>Über SprungZib</translation>
    </message>
    <message>
        <source>If you have comments or suggestions, let me know.</source>
        <translation>Anmerkungen oder Vorschläge? Lassen Sie es mich wissen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zib::BoardPainter</name>
    <message>
        <source>Click the teleporter&apos;s square.</source>
        <translation>Klicken Sie auf das Feld des Teleporters.</translation>
    </message>
    <message>
        <source>%1. Click another marked square to lead it there.</source>
        <translation>%1. Klicken Sie auf ein anderes markiertes Feld, um ihn dorthin führen zu lassen.</translation>
    </message>
    <message>
        <source>Now click the square it leads to (a marked one).</source>
        <translation>Klicken Sie nun auf das Feld, zu dem er führt (ein markiertes).</translation>
    </message>
    <message>
        <source>No teleporter leads to (%1, %2); the marked squares are where one can lead.</source>
        <translation>Kein Teleporter führt nach (%1, %2); die markierten Felder sind mögliche Ziele.</translation>
    </message>
    <message>
        <source>(%1, %2): %3</source>
        <translation>(%1, %2): %3</translation>
    </message>
    <message>
        <source>, the hero&apos;s start</source>
        <translation>, Start des Helden</translation>
    </message>
</context>
<context>
    <name>zib::EditorFiles</name>
    <message>
        <source>Discard the changes not saved?</source>
        <translation>Die nicht gespeicherten Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Open Level</source>
        <translation>Level öffnen</translation>
    </message>
    <message>
        <source>Open Level Folder</source>
        <translation>Level-Ordner öffnen</translation>
    </message>
    <message>
        <source>Open Board File</source>
        <translation>Spielfelddatei öffnen</translation>
    </message>
    <message>
        <source>Save Level</source>
        <translation>Level speichern</translation>
    </message>
    <message>
        <source>Build Board File</source>
        <translation>Spielfelddatei erstellen</translation>
    </message>
    <message>
        <source>There is no folder of your own to build the board file in; use Build Board File instead.</source>
        <translation>Es gibt keinen eigenen Ordner, in dem die Spielfelddatei erstellt werden kann; nutzen Sie stattdessen „Spielfelddatei erstellen“.</translation>
    </message>
    <message>
        <source>A board file holds at most %1 levels.</source>
        <translation>Eine Spielfelddatei fasst höchstens %1 Level.</translation>
    </message>
    <message>
        <source>Add Level</source>
        <translation>Level hinzufügen</translation>
    </message>
    <message>
        <source>Remove this level and its changes from the set?</source>
        <translation>Dieses Level samt seinen Änderungen aus der Sammlung entfernen?</translation>
    </message>
    <message>
        <source>Cannot open the level: %1</source>
        <translation>Das Level kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>%1 was not written: %2 is one of the game&apos;s own files, which are never written over. Choose another name, or a file in your own folder.</source>
        <translation>%1 wurde nicht geschrieben: %2 ist eine der eigenen Dateien des Spiels, die nie überschrieben werden. Wählen Sie einen anderen Namen oder eine Datei in Ihrem eigenen Ordner.</translation>
    </message>
    <message>
        <source>The level</source>
        <translation>Das Level</translation>
    </message>
    <message>
        <source>Cannot save the level: %1</source>
        <translation>Das Level kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Some levels could not be opened:</source>
        <translation>Einige Level konnten nicht geöffnet werden:</translation>
    </message>
    <message>
        <source>The board file</source>
        <translation>Die Spielfelddatei</translation>
    </message>
    <message>
        <source>The board file was not built:</source>
        <translation>Die Spielfelddatei wurde nicht erstellt:</translation>
    </message>
    <message>
        <source>Cannot write the board file: %1</source>
        <translation>Die Spielfelddatei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Built 1 level into %1.</source>
        <translation>1 Level in %1 erstellt.</translation>
    </message>
    <message>
        <source>Built %1 levels into %2.</source>
        <translation>%1 Level in %2 erstellt.</translation>
    </message>
</context>
<context>
    <name>zib::EditorPalette</name>
    <message>
        <source>&lt;b&gt;Block on a square&lt;/b&gt;&lt;br&gt;Puts a block on top of the square there (an arrow, a bridge, a hidden item), which shows once the block is pushed away.</source>
        <translation>&lt;b&gt;Block auf einem Feld&lt;/b&gt;&lt;br&gt;Legt einen Block auf das Feld dort (einen Pfeil, eine Brücke, einen versteckten Gegenstand), das sichtbar wird, sobald der Block weggeschoben ist.</translation>
    </message>
    <message>
        <source>Block
on top</source>
        <translation>Block
darauf</translation>
    </message>
    <message>
        <source>&lt;b&gt;North-south plank on a square&lt;/b&gt;&lt;br&gt;Puts the plank on top of the square there, which shows once the plank is pushed away.</source>
        <translation>&lt;b&gt;Nord-Süd-Brett auf einem Feld&lt;/b&gt;&lt;br&gt;Legt das Brett auf das Feld dort, das sichtbar wird, sobald das Brett weggeschoben ist.</translation>
    </message>
    <message>
        <source>N-S
on top</source>
        <translation>N-S
darauf</translation>
    </message>
    <message>
        <source>&lt;b&gt;East-west plank on a square&lt;/b&gt;&lt;br&gt;Puts the plank on top of the square there, which shows once the plank is pushed away.</source>
        <translation>&lt;b&gt;Ost-West-Brett auf einem Feld&lt;/b&gt;&lt;br&gt;Legt das Brett auf das Feld dort, das sichtbar wird, sobald das Brett weggeschoben ist.</translation>
    </message>
    <message>
        <source>E-W
on top</source>
        <translation>O-W
darauf</translation>
    </message>
    <message>
        <source>&lt;b&gt;Teleporter&lt;/b&gt;&lt;br&gt;Looks like floor; whisks Zib, or a block or plank pushed in, to another square. Click its square, then one of the ringed squares it can lead to.</source>
        <translation>&lt;b&gt;Teleporter&lt;/b&gt;&lt;br&gt;Sieht aus wie Boden; befördert Zib oder einen hineingeschobenen Block oder ein Brett auf ein anderes Feld. Klicken Sie auf sein Feld, dann auf eines der umrandeten Felder, zu denen er führen kann.</translation>
    </message>
    <message>
        <source>Tele-
porter</source>
        <translation>Tele-
porter</translation>
    </message>
    <message>
        <source>&lt;b&gt;Moving wall&lt;/b&gt;&lt;br&gt;Looks like a block; slides to and fro and cannot be entered or pushed. Choose its group (1: moves every turn, to 4: every 4th) and the way it moves first beside.</source>
        <translation>&lt;b&gt;Bewegliche Mauer&lt;/b&gt;&lt;br&gt;Sieht aus wie ein Block; gleitet hin und her und kann weder betreten noch geschoben werden. Wählen Sie daneben ihre Gruppe (1: bewegt sich jeden Zug, bis 4: jeden 4.) und die Richtung ihres ersten Schritts.</translation>
    </message>
    <message>
        <source>Moving
wall</source>
        <translation>Bewegl.
Mauer</translation>
    </message>
    <message>
        <source>group </source>
        <translation>Gruppe </translation>
    </message>
    <message>
        <source>up</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>down</source>
        <translation>runter</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>&lt;b&gt;Zib&apos;s start&lt;/b&gt;&lt;br&gt;Where Zib stands when the level begins; a level has one.</source>
        <translation>&lt;b&gt;Zibs Start&lt;/b&gt;&lt;br&gt;Wo Zib steht, wenn das Level beginnt; jedes Level hat genau einen.</translation>
    </message>
    <message>
        <source>Zib&apos;s
start</source>
        <translation>Zibs
Start</translation>
    </message>
</context>
<context>
    <name>zib::EditorWindow</name>
    <message>
        <source>Level Editor</source>
        <translation>Level-Editor</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Level</source>
        <translation>&amp;Neues Level</translation>
    </message>
    <message>
        <source>&amp;Open Level...</source>
        <translation>Level ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open Level &amp;Folder...</source>
        <translation>Level-&amp;Ordner öffnen...</translation>
    </message>
    <message>
        <source>Open &amp;Board File as a Set...</source>
        <translation>&amp;Spielfelddatei als Sammlung öffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Level</source>
        <translation>Level &amp;speichern</translation>
    </message>
    <message>
        <source>Save Level &amp;As...</source>
        <translation>Level speichern &amp;unter...</translation>
    </message>
    <message>
        <source>B&amp;uild Board File...</source>
        <translation>Spielfelddatei &amp;erstellen...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Spielen</translation>
    </message>
    <message>
        <source>P&amp;rove</source>
        <translation>&amp;Beweisen</translation>
    </message>
    <message>
        <source>Play in the &amp;Game</source>
        <translation>Im &amp;Spiel spielen</translation>
    </message>
    <message>
        <source>%1%2 - Level Editor</source>
        <translation>%1%2 - Level-Editor</translation>
    </message>
    <message>
        <source>The level has faults; mend them before playing it.</source>
        <translation>Das Level hat Fehler; beheben Sie sie, bevor Sie es spielen.</translation>
    </message>
    <message>
        <source>Playing %1 - Level Editor</source>
        <translation>%1 wird gespielt - Level-Editor</translation>
    </message>
    <message>
        <source>The level has faults; mend them before proving it.</source>
        <translation>Das Level hat Fehler; beheben Sie sie, bevor Sie es beweisen.</translation>
    </message>
    <message>
        <source>Completed in 1 move - Level Editor</source>
        <translation>In 1 Zug geschafft - Level-Editor</translation>
    </message>
    <message>
        <source>Completed in %1 moves - Level Editor</source>
        <translation>In %1 Zügen geschafft - Level-Editor</translation>
    </message>
</context>
<context>
    <name>zib::GameSession</name>
    <message>
        <source>You cannot complete the level from here: undo the last move to where you still can.</source>
        <translation>Von hier aus ist das Level nicht mehr zu schaffen: Nehmen Sie den letzten Zug zurück, dorthin, wo es noch geht.</translation>
    </message>
    <message>
        <source>You cannot complete the level from here: undo %1 moves to where you still can.</source>
        <translation>Von hier aus ist das Level nicht mehr zu schaffen: Nehmen Sie %1 Züge zurück, dorthin, wo es noch geht.</translation>
    </message>
    <message>
        <source>The search failed: %1</source>
        <translation>Die Suche ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Level %1 cannot be completed.</source>
        <translation>Level %1 ist nicht zu schaffen.</translation>
    </message>
    <message>
        <source>This level cannot be completed, not even from its start.</source>
        <translation>Dieses Level ist nicht zu schaffen, nicht einmal von seinem Anfang aus.</translation>
    </message>
    <message>
        <source>The search gave up at its memory limit (%1 MiB), after %L2 positions.</source>
        <translation>Die Suche gab an ihrer Speichergrenze (%1 MiB) auf, nach %L2 Stellungen.</translation>
    </message>
    <message>
        <source>The search gave up at its limit of %L1 positions.</source>
        <translation>Die Suche gab an ihrer Grenze von %L1 Stellungen auf.</translation>
    </message>
</context>
<context>
    <name>zib::GoToDialog</name>
    <message>
        <source>Enter Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>You have reached level:</source>
        <translation>Erreichtes Level:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>zib::HelpViewer</name>
    <message>
        <source>SprungZib Help</source>
        <translation>SprungZib-Hilfe</translation>
    </message>
    <message>
        <source>cannot be found</source>
        <translation>ist nicht zu finden</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>&lt;h2&gt;No help available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; %2. It belongs in the folder of the program.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Keine Hilfe verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; %2. Sie gehört in den Ordner des Programms.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>zib::LevelPanel</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Size (rows × columns)</source>
        <translation>Größe (Zeilen × Spalten)</translation>
    </message>
    <message>
        <source>0: plain</source>
        <translation>0: einfach</translation>
    </message>
    <message>
        <source>1: message</source>
        <translation>1: Nachricht</translation>
    </message>
    <message>
        <source>2: moving walls</source>
        <translation>2: bewegliche Mauern</translation>
    </message>
    <message>
        <source>3: message and moving walls</source>
        <translation>3: Nachricht und bewegliche Mauern</translation>
    </message>
    <message>
        <source>4: teleports seal rows</source>
        <translation>4: Teleporter sperren Zeilen</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>a &amp;bomb</source>
        <translation>eine &amp;Bombe</translation>
    </message>
    <message>
        <source>the s&amp;witch tool</source>
        <translation>den &amp;Umschalter</translation>
    </message>
    <message>
        <source>Carried</source>
        <translation>Mitgeführt</translation>
    </message>
    <message>
        <source>Switch mode &amp;on at the start</source>
        <translation>Schaltmodus zu Beginn &amp;an</translation>
    </message>
    <message>
        <source>&amp;View centred on the hero</source>
        <translation>&amp;Ansicht auf den Helden zentriert</translation>
    </message>
    <message>
        <source>View&apos;s top left</source>
        <translation>Ansicht oben links</translation>
    </message>
    <message>
        <source>Shown when the player arrives from the level before (kinds 1 and 3)</source>
        <translation>Wird gezeigt, wenn der Spieler aus dem vorigen Level kommt (Arten 1 und 3)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Comment lines under the title, such as &quot;idea: ...&quot; and &quot;needs: ...&quot;</source>
        <translation>Kommentarzeilen unter dem Titel, etwa „idea: ...“ und „needs: ...“</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Faults</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Spielen</translation>
    </message>
    <message>
        <source>P&amp;rove</source>
        <translation>&amp;Beweisen</translation>
    </message>
    <message>
        <source>Mend the faults first</source>
        <translation>Beheben Sie zuerst die Fehler</translation>
    </message>
</context>
<context>
    <name>zib::LevelProver</name>
    <message>
        <source>Searching: %L1 positions; then each piece taken out of play...</source>
        <translation>Suche: %L1 Stellungen; danach jedes Teil aus dem Spiel genommen...</translation>
    </message>
    <message>
        <source>Prove</source>
        <translation>Beweisen</translation>
    </message>
    <message>
        <source>Searching for the shortest solution...</source>
        <translation>Suche nach der kürzesten Lösung...</translation>
    </message>
    <message>
        <source>The search failed: %1</source>
        <translation>Die Suche ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Not solvable: no way leads to the exit.</source>
        <translation>Nicht lösbar: Kein Weg führt zum Ausgang.</translation>
    </message>
    <message>
        <source>Every one of the %L1 positions was tried.</source>
        <translation>Alle %L1 Stellungen wurden versucht.</translation>
    </message>
    <message>
        <source>Too big to prove: no solution found within the limits.</source>
        <translation>Zu groß zum Beweisen: Innerhalb der Grenzen wurde keine Lösung gefunden.</translation>
    </message>
    <message>
        <source>The search gave up after %L1 positions: not proved either way.</source>
        <translation>Die Suche gab nach %L1 Stellungen auf: weder das eine noch das andere bewiesen.</translation>
    </message>
    <message>
        <source>Critique by the house rules of the game&apos;s own levels:</source>
        <translation>Kritik nach den Hausregeln der spieleigenen Level:</translation>
    </message>
    <message>
        <source>Watch plays a shortest solution.</source>
        <translation>„Ansehen“ spielt eine kürzeste Lösung vor.</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Ansehen</translation>
    </message>
    <message>
        <source>Solvable in 1 move.</source>
        <translation>Lösbar in 1 Zug.</translation>
    </message>
    <message>
        <source>Solvable in %1 moves.</source>
        <translation>Lösbar in %1 Zügen.</translation>
    </message>
    <message>
        <source>The shortest solution takes 1 key, found among %L1 positions.</source>
        <translation>Die kürzeste Lösung braucht 1 Taste, gefunden unter %L1 Stellungen.</translation>
    </message>
    <message>
        <source>The shortest solution takes %1 keys, found among %L2 positions.</source>
        <translation>Die kürzeste Lösung braucht %1 Tasten, gefunden unter %L2 Stellungen.</translation>
    </message>
    <message>
        <source>Solvable: a solution takes %1 keys, not known to be the shortest.</source>
        <translation>Lösbar: Eine Lösung braucht %1 Tasten, ob sie die kürzeste ist, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The search for the shortest gave up after %L1 positions.</source>
        <translation>Die Suche nach der kürzesten gab nach %L1 Stellungen auf.</translation>
    </message>
    <message>
        <source>Watch plays that solution.</source>
        <translation>„Ansehen“ spielt diese Lösung vor.</translation>
    </message>
</context>
<context>
    <name>zib::MainWindow</name>
    <message>
        <source>Where you left the level could not be read (%1).</source>
        <translation>Wo Sie das Level verlassen haben, konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>Where you left the level could not be read (%1); the file is kept as %2.</source>
        <translation>Wo Sie das Level verlassen haben, konnte nicht gelesen werden (%1); die Datei bleibt als %2 erhalten.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>The language changes when SprungZib is next started.</source>
        <translation>Die Sprache wechselt beim nächsten Start von SprungZib.</translation>
    </message>
    <message>
        <source>SWITCH</source>
        <translation>SCHALT-</translation>
    </message>
    <message>
        <source>MODE:</source>
        <translation>MODUS:</translation>
    </message>
    <message>
        <source>LEVEL</source>
        <translation>LEVEL</translation>
    </message>
    <message>
        <source>RESTART</source>
        <translation>NEUSTART</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;GoTo Level</source>
        <translation>&amp;Gehe zu Level</translation>
    </message>
    <message>
        <source>&amp;Edit Level...</source>
        <translation>Level &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Zug</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>R&amp;estart	R</source>
        <translation>&amp;Neu starten	R</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>Show &amp;Solution</source>
        <translation>&amp;Lösung zeigen</translation>
    </message>
    <message>
        <source>Re&amp;cords...</source>
        <translation>Re&amp;korde...</translation>
    </message>
    <message>
        <source>&amp;Levels...</source>
        <translation>&amp;Level...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Beeps</source>
        <translation>&amp;Pieptöne</translation>
    </message>
    <message>
        <source>Sound &amp;Effects</source>
        <translation>&amp;Klangeffekte</translation>
    </message>
    <message>
        <source>&amp;Comedic Sounds</source>
        <translation>&amp;Lustige Klänge</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>&amp;Move Counter</source>
        <translation>&amp;Zugzähler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Spielanleitung</translation>
    </message>
    <message>
        <source>C&amp;ommands</source>
        <translation>&amp;Befehle</translation>
    </message>
    <message>
        <source>&amp;About ZiB</source>
        <translation>Ü&amp;ber ZiB</translation>
    </message>
    <message>
        <source>&amp;Open Board...</source>
        <translation>Spielfeld ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Recent &amp;Boards</source>
        <translation>Zuletzt gespielte &amp;Spielfelder</translation>
    </message>
    <message>
        <source>The Game&apos;s Own &amp;Levels</source>
        <translation>Die &amp;Level des Spiels</translation>
    </message>
    <message>
        <source>MOVES
%1</source>
        <translation>ZÜGE
%1</translation>
    </message>
    <message>
        <source>Watching a solution: Escape or a click stops it.</source>
        <translation>Eine Lösung läuft: Escape oder ein Klick hält sie an.</translation>
    </message>
    <message>
        <source>Showing the solution: any key or a click stops it.</source>
        <translation>Die Lösung wird gezeigt: Jede Taste oder ein Klick hält sie an.</translation>
    </message>
    <message>
        <source>No sound: this computer has no audio output device. Options &gt; Beeps still works.</source>
        <translation>Kein Ton: Dieser Computer hat kein Audioausgabegerät. Optionen &gt; Pieptöne funktioniert trotzdem.</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>%1 kann nicht abgespielt werden: %2</translation>
    </message>
    <message>
        <source>

The game starts with its own levels.</source>
        <translation>

Das Spiel beginnt mit seinen eigenen Leveln.</translation>
    </message>
    <message>
        <source>The game&apos;s board file is damaged: its level %1 is stored as level %2.</source>
        <translation>Die Spielfelddatei des Spiels ist beschädigt: Ihr Level %1 ist als Level %2 gespeichert.</translation>
    </message>
    <message>
        <source>Level %1 cannot be loaded: %2 The game starts at level %3.</source>
        <translation>Level %1 kann nicht geladen werden: %2 Das Spiel beginnt mit Level %3.</translation>
    </message>
    <message>
        <source>

The game goes on with the board it had.</source>
        <translation>

Das Spiel läuft mit dem bisherigen Spielfeld weiter.</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2

The game goes on with the board it had.</source>
        <translation>%1 kann nicht gespielt werden: %2

Das Spiel läuft mit dem bisherigen Spielfeld weiter.</translation>
    </message>
    <message>
        <source>The game&apos;s own levels</source>
        <translation>Die Level des Spiels</translation>
    </message>
    <message>
        <source>Open Board</source>
        <translation>Spielfeld öffnen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Fatal Error #</source>
        <translation>Schwerer Fehler Nr. </translation>
    </message>
    <message>
        <source>You have completed every level of %1.</source>
        <translation>Sie haben jedes Level von %1 geschafft.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>: your best yet.</source>
        <translation>: Ihr bisher bestes Ergebnis.</translation>
    </message>
    <message>
        <source>. Your best: %1.</source>
        <translation>. Ihr bestes: %1.</translation>
    </message>
    <message>
        <source> Shortest known: %1.</source>
        <translation> Kürzeste bekannte: %1.</translation>
    </message>
    <message>
        <source>You cannot complete the level from here.
Undo the last move, back to where you still can?</source>
        <translation>Von hier aus ist das Level nicht mehr zu schaffen.
Den letzten Zug zurücknehmen, dorthin, wo es noch geht?</translation>
    </message>
    <message>
        <source>You cannot complete the level from here.
Undo %1 moves, back to where you still can?</source>
        <translation>Von hier aus ist das Level nicht mehr zu schaffen.
%1 Züge zurücknehmen, dorthin, wo es noch geht?</translation>
    </message>
    <message>
        <source>Looking for the way out: %L1 positions tried...</source>
        <translation>Suche den Weg hinaus: %L1 Stellungen versucht...</translation>
    </message>
    <message>
        <source>Level %1 completed in 1 move</source>
        <translation>Level %1 in 1 Zug geschafft</translation>
    </message>
    <message>
        <source>Level %1 completed in %2 moves</source>
        <translation>Level %1 in %2 Zügen geschafft</translation>
    </message>
    <message>
        <source>Showing a solution, maybe not the shortest: any key or a click stops it.</source>
        <translation>Eine Lösung wird gezeigt, vielleicht nicht die kürzeste: Jede Taste oder ein Klick hält sie an.</translation>
    </message>
    <message>
        <source>This hint comes from a solution that may not be the shortest.</source>
        <translation>Dieser Tipp stammt aus einer Lösung, die vielleicht nicht die kürzeste ist.</translation>
    </message>
</context>
<context>
    <name>zib::PasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zib::PlayTestView</name>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Arrow keys move; Escape returns to editing.</source>
        <translation>Die Pfeiltasten bewegen; Escape kehrt zum Bearbeiten zurück.</translation>
    </message>
    <message>
        <source>Watching the shortest solution.</source>
        <translation>Die kürzeste Lösung läuft.</translation>
    </message>
    <message>
        <source>Looking for the way out...</source>
        <translation>Suche den Weg hinaus...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Fatal Error #%1</source>
        <translation>Schwerer Fehler Nr. %1</translation>
    </message>
    <message>
        <source>Completed in 1 move. Undo or Restart to go on; Escape returns to editing.</source>
        <translation>In 1 Zug geschafft. Rückgängig oder Neu starten, um weiterzumachen; Escape kehrt zum Bearbeiten zurück.</translation>
    </message>
    <message>
        <source>Completed in %1 moves. Undo or Restart to go on; Escape returns to editing.</source>
        <translation>In %1 Zügen geschafft. Rückgängig oder Neu starten, um weiterzumachen; Escape kehrt zum Bearbeiten zurück.</translation>
    </message>
    <message>
        <source>Watching a solution, not known to be the shortest.</source>
        <translation>Eine Lösung läuft; ob sie die kürzeste ist, ist nicht bekannt.</translation>
    </message>
</context>
<context>
    <name>zib::PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Move when an arrow key is &amp;released (the game&apos;s own way)</source>
        <translation>Bewegen, wenn eine Pfeiltaste &amp;losgelassen wird (die Art des Spiels)</translation>
    </message>
    <message>
        <source>Move when an arrow key is &amp;pressed, again and again while it is held</source>
        <translation>Bewegen, wenn eine Pfeiltaste &amp;gedrückt wird, immer wieder, solange sie gehalten wird</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Beeps</source>
        <translation>Pieptöne</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <translation>Klangeffekte</translation>
    </message>
    <message>
        <source>Comedic Sounds</source>
        <translation>Lustige Klänge</translation>
    </message>
    <message>
        <source>Automatic (the desktop&apos;s)</source>
        <translation>Automatisch (wie die Arbeitsumgebung)</translation>
    </message>
    <message>
        <source>&amp;Sounds:</source>
        <translation>&amp;Klänge:</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
</context>
<context>
    <name>zib::RecordsDialog</name>
    <message>
        <source>Records</source>
        <translation>Rekorde</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Your best</source>
        <translation>Ihr bestes</translation>
    </message>
    <message>
        <source>Shortest known</source>
        <translation>Kürzeste bekannte</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Spielen</translation>
    </message>
    <message>
        <source>&amp;Watch your solution</source>
        <translation>Ihre Lösung &amp;ansehen</translation>
    </message>
    <message>
        <source>Show &amp;shortest solution</source>
        <translation>&amp;Kürzeste Lösung zeigen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Level</translation>
    </message>
</context>
<context>
    <name>zib::SetListPanel</name>
    <message>
        <source>Levels</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;New Level</source>
        <translation>&amp;Neues Level</translation>
    </message>
    <message>
        <source>Add &amp;File...</source>
        <translation>&amp;Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source> (faults)</source>
        <translation> (Fehler)</translation>
    </message>
</context>
</TS>
