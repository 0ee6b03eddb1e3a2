<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BoardFiles</name>
    <message>
        <source>Your progress cannot be saved: %1. The game goes on without saving.</source>
        <translation>Votre progression ne peut pas être enregistrée : %1. Le jeu continue sans enregistrer.</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1 (%2). The game starts at level 1.</source>
        <translation>Impossible de lire le fichier de réglages %1 (%2). Le jeu commence au niveau 1.</translation>
    </message>
    <message>
        <source>The board file %1 cannot be played:

</source>
        <translation>Le fichier de plateau %1 ne peut pas être joué :

</translation>
    </message>
    <message>
        <source>
... and %1 more (zibtool check lists them all)</source>
        <translation>
... et %1 de plus (zibtool check les liste toutes)</translation>
    </message>
    <message>
        <source>Cannot read the progress file %1 (%2). The board starts at level 1.</source>
        <translation>Impossible de lire le fichier de progression %1 (%2). Le plateau commence au niveau 1.</translation>
    </message>
</context>
<context>
    <name>EditorPalette</name>
    <message>
        <source>Floor</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Zib walks on it freely.</source>
        <translation>Zib y marche librement.</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mur</translation>
    </message>
    <message>
        <source>Solid. A bomb blows it away.</source>
        <translation>Solide. Une bombe le fait sauter.</translation>
    </message>
    <message>
        <source>Arrow
up</source>
        <translation>Flèche
haut</translation>
    </message>
    <message>
        <source>One way: entered only going up. The switch tool turns it round.</source>
        <translation>Sens unique : on n&apos;y entre qu&apos;en montant. L&apos;inverseur le retourne.</translation>
    </message>
    <message>
        <source>Arrow
down</source>
        <translation>Flèche
bas</translation>
    </message>
    <message>
        <source>One way: entered only going down. The switch tool turns it round.</source>
        <translation>Sens unique : on n&apos;y entre qu&apos;en descendant. L&apos;inverseur le retourne.</translation>
    </message>
    <message>
        <source>Arrow
left</source>
        <translation>Flèche
gauche</translation>
    </message>
    <message>
        <source>One way: entered only going left. The switch tool turns it round.</source>
        <translation>Sens unique : on n&apos;y entre qu&apos;en allant à gauche. L&apos;inverseur le retourne.</translation>
    </message>
    <message>
        <source>Arrow
right</source>
        <translation>Flèche
droite</translation>
    </message>
    <message>
        <source>One way: entered only going right. The switch tool turns it round.</source>
        <translation>Sens unique : on n&apos;y entre qu&apos;en allant à droite. L&apos;inverseur le retourne.</translation>
    </message>
    <message>
        <source>Hole</source>
        <translation>Trou</translation>
    </message>
    <message>
        <source>Zib falls in and the level starts again; a plank pushed in makes a bridge.</source>
        <translation>Zib y tombe et le niveau recommence ; une planche poussée dedans fait un pont.</translation>
    </message>
    <message>
        <source>Bomb</source>
        <translation>Bombe</translation>
    </message>
    <message>
        <source>Zib picks it up and uses it to blast a wall.</source>
        <translation>Zib la ramasse et s&apos;en sert pour faire sauter un mur.</translation>
    </message>
    <message>
        <source>Hidden
bomb</source>
        <translation>Bombe
cachée</translation>
    </message>
    <message>
        <source>A bomb that looks like floor until Zib finds it.</source>
        <translation>Une bombe qui ressemble au sol jusqu&apos;à ce que Zib la trouve.</translation>
    </message>
    <message>
        <source>Switch
tool</source>
        <translation>Inver-
seur</translation>
    </message>
    <message>
        <source>Zib picks it up and uses it to turn an arrow round.</source>
        <translation>Zib le ramasse et s&apos;en sert pour retourner une flèche.</translation>
    </message>
    <message>
        <source>Hidden
switch</source>
        <translation>Inverseur
caché</translation>
    </message>
    <message>
        <source>A switch tool that looks like floor until Zib finds it.</source>
        <translation>Un inverseur qui ressemble au sol jusqu&apos;à ce que Zib le trouve.</translation>
    </message>
    <message>
        <source>Wall
shift</source>
        <translation>Pousse-
murs</translation>
    </message>
    <message>
        <source>Stepping on it moves the moving walls one beat.</source>
        <translation>Marcher dessus fait avancer les murs mobiles d&apos;un temps.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Watches its row and column; if it sees Zib, the level starts again.</source>
        <translation>Surveille sa ligne et sa colonne ; si elle voit Zib, le niveau recommence.</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Bloc</translation>
    </message>
    <message>
        <source>Zib pushes it one square.</source>
        <translation>Zib le pousse d&apos;une case.</translation>
    </message>
    <message>
        <source>Plank
N-S</source>
        <translation>Planche
N-S</translation>
    </message>
    <message>
        <source>A north-south plank: Zib pushes it; pushed into a hole, it becomes a bridge.</source>
        <translation>Une planche nord-sud : Zib la pousse ; poussée dans un trou, elle devient un pont.</translation>
    </message>
    <message>
        <source>Plank
E-W</source>
        <translation>Planche
E-O</translation>
    </message>
    <message>
        <source>An east-west plank: Zib pushes it; pushed into a hole, it becomes a bridge.</source>
        <translation>Une planche est-ouest : Zib la pousse ; poussée dans un trou, elle devient un pont.</translation>
    </message>
    <message>
        <source>Bridge
N-S</source>
        <translation>Pont
N-S</translation>
    </message>
    <message>
        <source>A bridge over a hole, crossed only north or south.</source>
        <translation>Un pont sur un trou, franchi seulement vers le nord ou le sud.</translation>
    </message>
    <message>
        <source>Bridge
E-W</source>
        <translation>Pont
E-O</translation>
    </message>
    <message>
        <source>A bridge over a hole, crossed only east or west.</source>
        <translation>Un pont sur un trou, franchi seulement vers l&apos;est ou l&apos;ouest.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>The way out: reached unseen, it completes the level.</source>
        <translation>La sortie : atteinte sans être vu, elle termine le niveau.</translation>
    </message>
    <message>
        <source>Deto-
nator</source>
        <translation>Déto-
nateur</translation>
    </message>
    <message>
        <source>Stepping on it sets off every bomb on the level.</source>
        <translation>Marcher dessus fait exploser toutes les bombes du niveau.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Level texts (*.[lL][vV][lL])</source>
        <translation>Textes de niveau (*.[lL][vV][lL])</translation>
    </message>
    <message>
        <source>Board files (*.[bB][rR][dD])</source>
        <translation>Fichiers de plateau (*.[bB][rR][dD])</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>zib::AboutBox</name>
    <message>
        <source>About SprungZib</source>
        <translation>À propos de SprungZib</translation>
    </message>
    <message>
        <source>If you have comments or suggestions, let me know.</source>
        <translation>Des remarques ou des suggestions ? Dites-le-moi.</translation>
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
        <translation>Cliquez sur la case du téléporteur.</translation>
    </message>
    <message>
        <source>%1. Click another marked square to lead it there.</source>
        <translation>%1. Cliquez sur une autre case marquée pour qu&apos;il y mène.</translation>
    </message>
    <message>
        <source>Now click the square it leads to (a marked one).</source>
        <translation>Cliquez maintenant sur la case où il mène (une case marquée).</translation>
    </message>
    <message>
        <source>No teleporter leads to (%1, %2); the marked squares are where one can lead.</source>
        <translation>Aucun téléporteur ne mène en (%1, %2) ; les cases marquées sont celles où l&apos;un peut mener.</translation>
    </message>
    <message>
        <source>(%1, %2): %3</source>
        <translation>(%1, %2) : %3</translation>
    </message>
    <message>
        <source>, the hero&apos;s start</source>
        <translation>, départ du héros</translation>
    </message>
</context>
<context>
    <name>zib::EditorFiles</name>
    <message>
        <source>Discard the changes not saved?</source>
        <translation>Abandonner les modifications non enregistrées ?</translation>
    </message>
    <message>
        <source>Open Level</source>
        <translation>Ouvrir un niveau</translation>
    </message>
    <message>
        <source>Open Level Folder</source>
        <translation>Ouvrir un dossier de niveaux</translation>
    </message>
    <message>
        <source>Open Board File</source>
        <translation>Ouvrir un fichier de plateau</translation>
    </message>
    <message>
        <source>Save Level</source>
        <translation>Enregistrer le niveau</translation>
    </message>
    <message>
        <source>Build Board File</source>
        <translation>Construire le fichier de plateau</translation>
    </message>
    <message>
        <source>There is no folder of your own to build the board file in; use Build Board File instead.</source>
        <translation>Vous n&apos;avez pas de dossier à vous où construire le fichier de plateau ; utilisez plutôt « Construire le fichier de plateau ».</translation>
    </message>
    <message>
        <source>A board file holds at most %1 levels.</source>
        <translation>Un fichier de plateau contient au plus %1 niveaux.</translation>
    </message>
    <message>
        <source>Add Level</source>
        <translation>Ajouter un niveau</translation>
    </message>
    <message>
        <source>Remove this level and its changes from the set?</source>
        <translation>Retirer ce niveau et ses modifications de la série ?</translation>
    </message>
    <message>
        <source>Cannot open the level: %1</source>
        <translation>Impossible d&apos;ouvrir le niveau : %1</translation>
    </message>
    <message>
        <source>%1 was not written: %2 is one of the game&apos;s own files, which are never written over. Choose another name, or a file in your own folder.</source>
        <translation>%1 n&apos;a pas été écrit : %2 est un des fichiers du jeu lui-même, qui ne sont jamais écrasés. Choisissez un autre nom, ou un fichier dans votre propre dossier.</translation>
    </message>
    <message>
        <source>The level</source>
        <translation>Le niveau</translation>
    </message>
    <message>
        <source>Cannot save the level: %1</source>
        <translation>Impossible d&apos;enregistrer le niveau : %1</translation>
    </message>
    <message>
        <source>Some levels could not be opened:</source>
        <translation>Certains niveaux n&apos;ont pas pu être ouverts :</translation>
    </message>
    <message>
        <source>The board file</source>
        <translation>Le fichier de plateau</translation>
    </message>
    <message>
        <source>The board file was not built:</source>
        <translation>Le fichier de plateau n&apos;a pas été construit :</translation>
    </message>
    <message>
        <source>Cannot write the board file: %1</source>
        <translation>Impossible d&apos;écrire le fichier de plateau : %1</translation>
    </message>
    <message>
        <source>Built 1 level into %1.</source>
        <translation>1 niveau construit dans %1.</translation>
    </message>
    <message>
        <source>Built %1 levels into %2.</source>
        <translation>%1 niveaux construits dans %2.</translation>
    </message>
</context>
<context>
    <name>zib::EditorPalette</name>
    <message>
        <source>&lt;b&gt;Block on a square&lt;/b&gt;&lt;br&gt;Puts a block on top of the square there (an arrow, a bridge, a hidden item), which shows once the block is pushed away.</source>
        <translation>&lt;b&gt;Bloc sur une case&lt;/b&gt;&lt;br&gt;Pose un bloc sur la case (une flèche, un pont, un objet caché), qui apparaît une fois le bloc poussé.</translation>
    </message>
    <message>
        <source>Block
on top</source>
        <translation>Bloc
dessus</translation>
    </message>
    <message>
        <source>&lt;b&gt;North-south plank on a square&lt;/b&gt;&lt;br&gt;Puts the plank on top of the square there, which shows once the plank is pushed away.</source>
        <translation>&lt;b&gt;Planche nord-sud sur une case&lt;/b&gt;&lt;br&gt;Pose la planche sur la case, qui apparaît une fois la planche poussée.</translation>
    </message>
    <message>
        <source>N-S
on top</source>
        <translation>N-S
dessus</translation>
    </message>
    <message>
        <source>&lt;b&gt;East-west plank on a square&lt;/b&gt;&lt;br&gt;Puts the plank on top of the square there, which shows once the plank is pushed away.</source>
        <translation>&lt;b&gt;Planche est-ouest sur une case&lt;/b&gt;&lt;br&gt;Pose la planche sur la case, qui apparaît une fois la planche poussée.</translation>
    </message>
    <message>
        <source>E-W
on top</source>
        <translation>E-O
dessus</translation>
    </message>
    <message>
        <source>&lt;b&gt;Teleporter&lt;/b&gt;&lt;br&gt;Looks like floor; whisks Zib, or a block or plank pushed in, to another square. Click its square, then one of the ringed squares it can lead to.</source>
        <translation>&lt;b&gt;Téléporteur&lt;/b&gt;&lt;br&gt;Ressemble au sol ; emporte Zib, ou un bloc ou une planche poussés dedans, vers une autre case. Cliquez sur sa case, puis sur l&apos;une des cases entourées où il peut mener.</translation>
    </message>
    <message>
        <source>Tele-
porter</source>
        <translation>Télé-
porteur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Moving wall&lt;/b&gt;&lt;br&gt;Looks like a block; slides to and fro and cannot be entered or pushed. Choose its group (1: moves every turn, to 4: every 4th) and the way it moves first beside.</source>
        <translation>&lt;b&gt;Mur mobile&lt;/b&gt;&lt;br&gt;Ressemble à un bloc ; glisse d&apos;avant en arrière et ne peut être ni franchi ni poussé. Choisissez à côté son groupe (1 : bouge à chaque tour, jusqu&apos;à 4 : tous les 4 tours) et le sens de son premier mouvement.</translation>
    </message>
    <message>
        <source>Moving
wall</source>
        <translation>Mur
mobile</translation>
    </message>
    <message>
        <source>group </source>
        <translation>groupe </translation>
    </message>
    <message>
        <source>up</source>
        <translation>haut</translation>
    </message>
    <message>
        <source>down</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>left</source>
        <translation>gauche</translation>
    </message>
    <message>
        <source>right</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>&lt;b&gt;Zib&apos;s start&lt;/b&gt;&lt;br&gt;Where Zib stands when the level begins; a level has one.</source>
        <translation>&lt;b&gt;Départ de Zib&lt;/b&gt;&lt;br&gt;Là où Zib se tient au début du niveau ; un niveau en a un.</translation>
    </message>
    <message>
        <source>Zib&apos;s
start</source>
        <translation>Départ
de Zib</translation>
    </message>
</context>
<context>
    <name>zib::EditorWindow</name>
    <message>
        <source>Level Editor</source>
        <translation>Éditeur de niveaux</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New Level</source>
        <translation>&amp;Nouveau niveau</translation>
    </message>
    <message>
        <source>&amp;Open Level...</source>
        <translation>&amp;Ouvrir un niveau...</translation>
    </message>
    <message>
        <source>Open Level &amp;Folder...</source>
        <translation>Ouvrir un &amp;dossier de niveaux...</translation>
    </message>
    <message>
        <source>Open &amp;Board File as a Set...</source>
        <translation>Ouvrir un fichier de &amp;plateau comme série...</translation>
    </message>
    <message>
        <source>&amp;Save Level</source>
        <translation>&amp;Enregistrer le niveau</translation>
    </message>
    <message>
        <source>Save Level &amp;As...</source>
        <translation>Enregistrer le niveau &amp;sous...</translation>
    </message>
    <message>
        <source>B&amp;uild Board File...</source>
        <translation>Cons&amp;truire le fichier de plateau...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Fer&amp;mer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>&amp;Niveau</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>P&amp;rove</source>
        <translation>&amp;Prouver</translation>
    </message>
    <message>
        <source>Play in the &amp;Game</source>
        <translation>Jouer dans le &amp;jeu</translation>
    </message>
    <message>
        <source>%1%2 - Level Editor</source>
        <translation>%1%2 - Éditeur de niveaux</translation>
    </message>
    <message>
        <source>The level has faults; mend them before playing it.</source>
        <translation>Le niveau a des défauts ; corrigez-les avant de le jouer.</translation>
    </message>
    <message>
        <source>Playing %1 - Level Editor</source>
        <translation>Partie de %1 - Éditeur de niveaux</translation>
    </message>
    <message>
        <source>The level has faults; mend them before proving it.</source>
        <translation>Le niveau a des défauts ; corrigez-les avant de le prouver.</translation>
    </message>
    <message>
        <source>Completed in 1 move - Level Editor</source>
        <translation>Réussi en 1 coup - Éditeur de niveaux</translation>
    </message>
    <message>
        <source>Completed in %1 moves - Level Editor</source>
        <translation>Réussi en %1 coups - Éditeur de niveaux</translation>
    </message>
</context>
<context>
    <name>zib::GameSession</name>
    <message>
        <source>You cannot complete the level from here: undo the last move to where you still can.</source>
        <translation>Vous ne pouvez plus terminer le niveau d&apos;ici : annulez le dernier coup pour revenir là où c&apos;est encore possible.</translation>
    </message>
    <message>
        <source>You cannot complete the level from here: undo %1 moves to where you still can.</source>
        <translation>Vous ne pouvez plus terminer le niveau d&apos;ici : annulez %1 coups pour revenir là où c&apos;est encore possible.</translation>
    </message>
    <message>
        <source>The search failed: %1</source>
        <translation>La recherche a échoué : %1</translation>
    </message>
    <message>
        <source>Level %1 cannot be completed.</source>
        <translation>Le niveau %1 ne peut pas être terminé.</translation>
    </message>
    <message>
        <source>This level cannot be completed, not even from its start.</source>
        <translation>Ce niveau ne peut pas être terminé, même depuis son début.</translation>
    </message>
    <message>
        <source>The search gave up at its memory limit (%1 MiB), after %L2 positions.</source>
        <translation>La recherche a abandonné à sa limite de mémoire (%1 Mio), après %L2 positions.</translation>
    </message>
    <message>
        <source>The search gave up at its limit of %L1 positions.</source>
        <translation>La recherche a abandonné à sa limite de %L1 positions.</translation>
    </message>
</context>
<context>
    <name>zib::GoToDialog</name>
    <message>
        <source>Enter Password</source>
        <translation>Saisir le mot de passe</translation>
    </message>
    <message>
        <source>You have reached level:</source>
        <translation>Niveau atteint :</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Niveau :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>zib::HelpViewer</name>
    <message>
        <source>SprungZib Help</source>
        <translation>Aide de SprungZib</translation>
    </message>
    <message>
        <source>cannot be found</source>
        <translation>est introuvable</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>&lt;h2&gt;No help available&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; %2. It belongs in the folder of the program.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Aucune aide disponible&lt;/h2&gt;&lt;p&gt;Le fichier d&apos;aide &lt;b&gt;%1&lt;/b&gt; %2. Il doit se trouver dans le dossier du programme.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>zib::LevelPanel</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Size (rows × columns)</source>
        <translation>Taille (lignes × colonnes)</translation>
    </message>
    <message>
        <source>0: plain</source>
        <translation>0 : simple</translation>
    </message>
    <message>
        <source>1: message</source>
        <translation>1 : message</translation>
    </message>
    <message>
        <source>2: moving walls</source>
        <translation>2 : murs mobiles</translation>
    </message>
    <message>
        <source>3: message and moving walls</source>
        <translation>3 : message et murs mobiles</translation>
    </message>
    <message>
        <source>4: teleports seal rows</source>
        <translation>4 : les téléporteurs scellent les lignes</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
    <message>
        <source>a &amp;bomb</source>
        <translation>une &amp;bombe</translation>
    </message>
    <message>
        <source>the s&amp;witch tool</source>
        <translation>l&apos;&amp;inverseur</translation>
    </message>
    <message>
        <source>Carried</source>
        <translation>Transporté</translation>
    </message>
    <message>
        <source>Switch mode &amp;on at the start</source>
        <translation>Mode bascule &amp;actif au départ</translation>
    </message>
    <message>
        <source>&amp;View centred on the hero</source>
        <translation>&amp;Vue centrée sur le héros</translation>
    </message>
    <message>
        <source>View&apos;s top left</source>
        <translation>Coin haut gauche de la vue</translation>
    </message>
    <message>
        <source>Shown when the player arrives from the level before (kinds 1 and 3)</source>
        <translation>Affiché quand le joueur arrive du niveau précédent (types 1 et 3)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Comment lines under the title, such as &quot;idea: ...&quot; and &quot;needs: ...&quot;</source>
        <translation>Lignes de commentaire sous le titre, comme « idea: ... » et « needs: ... »</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Faults</source>
        <translation>Défauts</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>P&amp;rove</source>
        <translation>&amp;Prouver</translation>
    </message>
    <message>
        <source>Mend the faults first</source>
        <translation>Corrigez d&apos;abord les défauts</translation>
    </message>
</context>
<context>
    <name>zib::LevelProver</name>
    <message>
        <source>Searching: %L1 positions; then each piece taken out of play...</source>
        <translation>Recherche : %L1 positions ; puis chaque pièce retirée du jeu...</translation>
    </message>
    <message>
        <source>Prove</source>
        <translation>Prouver</translation>
    </message>
    <message>
        <source>Searching for the shortest solution...</source>
        <translation>Recherche de la solution la plus courte...</translation>
    </message>
    <message>
        <source>The search failed: %1</source>
        <translation>La recherche a échoué : %1</translation>
    </message>
    <message>
        <source>Not solvable: no way leads to the exit.</source>
        <translation>Insoluble : aucun chemin ne mène à la sortie.</translation>
    </message>
    <message>
        <source>Every one of the %L1 positions was tried.</source>
        <translation>Chacune des %L1 positions a été essayée.</translation>
    </message>
    <message>
        <source>Too big to prove: no solution found within the limits.</source>
        <translation>Trop grand pour être prouvé : aucune solution trouvée dans les limites.</translation>
    </message>
    <message>
        <source>The search gave up after %L1 positions: not proved either way.</source>
        <translation>La recherche a abandonné après %L1 positions : rien n&apos;est prouvé.</translation>
    </message>
    <message>
        <source>Critique by the house rules of the game&apos;s own levels:</source>
        <translation>Critique selon les règles maison des niveaux du jeu :</translation>
    </message>
    <message>
        <source>Watch plays a shortest solution.</source>
        <translation>« Regarder » joue une solution la plus courte.</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>&amp;Regarder</translation>
    </message>
    <message>
        <source>Solvable in 1 move.</source>
        <translation>Soluble en 1 coup.</translation>
    </message>
    <message>
        <source>Solvable in %1 moves.</source>
        <translation>Soluble en %1 coups.</translation>
    </message>
    <message>
        <source>The shortest solution takes 1 key, found among %L1 positions.</source>
        <translation>La solution la plus courte demande 1 touche, trouvée parmi %L1 positions.</translation>
    </message>
    <message>
        <source>The shortest solution takes %1 keys, found among %L2 positions.</source>
        <translation>La solution la plus courte demande %1 touches, trouvée parmi %L2 positions.</translation>
    </message>
    <message>
        <source>Solvable: a solution takes %1 keys, not known to be the shortest.</source>
        <translation>Soluble : une solution prend %1 touches, sans savoir si c&apos;est la plus courte.</translation>
    </message>
    <message>
        <source>The search for the shortest gave up after %L1 positions.</source>
        <translation>La recherche de la plus courte a abandonné après %L1 positions.</translation>
    </message>
    <message>
        <source>Watch plays that solution.</source>
        <translation>« Regarder » joue cette solution.</translation>
    </message>
</context>
<context>
    <name>zib::MainWindow</name>
    <message>
        <source>Where you left the level could not be read (%1).</source>
        <translation>L&apos;endroit où vous avez quitté le niveau n&apos;a pas pu être lu (%1).</translation>
    </message>
    <message>
        <source>Where you left the level could not be read (%1); the file is kept as %2.</source>
        <translation>L&apos;endroit où vous avez quitté le niveau n&apos;a pas pu être lu (%1) ; le fichier est conservé sous %2.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>The language changes when SprungZib is next started.</source>
        <translation>La langue change au prochain démarrage de SprungZib.</translation>
    </message>
    <message>
        <source>SWITCH</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>MODE:</source>
        <translation>BASCULE :</translation>
    </message>
    <message>
        <source>LEVEL</source>
        <translation>NIVEAU</translation>
    </message>
    <message>
        <source>RESTART</source>
        <translation>RELANCER</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;GoTo Level</source>
        <translation>&amp;Aller au niveau</translation>
    </message>
    <message>
        <source>&amp;Edit Level...</source>
        <translation>&amp;Modifier le niveau...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Coup</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>R&amp;estart	R</source>
        <translation>Re&amp;commencer	R</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Indice</translation>
    </message>
    <message>
        <source>Show &amp;Solution</source>
        <translation>Afficher la &amp;solution</translation>
    </message>
    <message>
        <source>Re&amp;cords...</source>
        <translation>Re&amp;cords...</translation>
    </message>
    <message>
        <source>&amp;Levels...</source>
        <translation>&amp;Niveaux...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Beeps</source>
        <translation>&amp;Bips</translation>
    </message>
    <message>
        <source>Sound &amp;Effects</source>
        <translation>&amp;Effets sonores</translation>
    </message>
    <message>
        <source>&amp;Comedic Sounds</source>
        <translation>Sons &amp;comiques</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;ffichage</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;avant</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Taille réelle</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Plein écran</translation>
    </message>
    <message>
        <source>&amp;Move Counter</source>
        <translation>&amp;Compteur de coups</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;How To Play</source>
        <translation>&amp;Comment jouer</translation>
    </message>
    <message>
        <source>C&amp;ommands</source>
        <translation>C&amp;ommandes</translation>
    </message>
    <message>
        <source>&amp;About ZiB</source>
        <translation>À &amp;propos de ZiB</translation>
    </message>
    <message>
        <source>&amp;Open Board...</source>
        <translation>&amp;Ouvrir un plateau...</translation>
    </message>
    <message>
        <source>Recent &amp;Boards</source>
        <translation>&amp;Plateaux récents</translation>
    </message>
    <message>
        <source>The Game&apos;s Own &amp;Levels</source>
        <translation>Les &amp;niveaux du jeu</translation>
    </message>
    <message>
        <source>MOVES
%1</source>
        <translation>COUPS
%1</translation>
    </message>
    <message>
        <source>Watching a solution: Escape or a click stops it.</source>
        <translation>Une solution est jouée : Échap ou un clic l&apos;arrête.</translation>
    </message>
    <message>
        <source>Showing the solution: any key or a click stops it.</source>
        <translation>La solution est affichée : une touche ou un clic l&apos;arrête.</translation>
    </message>
    <message>
        <source>No sound: this computer has no audio output device. Options &gt; Beeps still works.</source>
        <translation>Pas de son : cet ordinateur n&apos;a pas de sortie audio. Options &gt; Bips fonctionne toujours.</translation>
    </message>
    <message>
        <source>Cannot play %1: %2</source>
        <translation>Impossible de jouer %1 : %2</translation>
    </message>
    <message>
        <source>

The game starts with its own levels.</source>
        <translation>

Le jeu commence avec ses propres niveaux.</translation>
    </message>
    <message>
        <source>The game&apos;s board file is damaged: its level %1 is stored as level %2.</source>
        <translation>Le fichier de plateau du jeu est endommagé : son niveau %1 est enregistré comme niveau %2.</translation>
    </message>
    <message>
        <source>Level %1 cannot be loaded: %2 The game starts at level %3.</source>
        <translation>Le niveau %1 ne peut pas être chargé : %2 Le jeu commence au niveau %3.</translation>
    </message>
    <message>
        <source>

The game goes on with the board it had.</source>
        <translation>

Le jeu continue avec le plateau qu&apos;il avait.</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2

The game goes on with the board it had.</source>
        <translation>%1 ne peut pas être joué : %2

Le jeu continue avec le plateau qu&apos;il avait.</translation>
    </message>
    <message>
        <source>The game&apos;s own levels</source>
        <translation>Les niveaux du jeu</translation>
    </message>
    <message>
        <source>Open Board</source>
        <translation>Ouvrir un plateau</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Fatal Error #</source>
        <translation>Erreur fatale n° </translation>
    </message>
    <message>
        <source>You have completed every level of %1.</source>
        <translation>Vous avez terminé tous les niveaux de %1.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>: your best yet.</source>
        <translation> : votre meilleur résultat.</translation>
    </message>
    <message>
        <source>. Your best: %1.</source>
        <translation>. Votre meilleur : %1.</translation>
    </message>
    <message>
        <source> Shortest known: %1.</source>
        <translation> Le plus court connu : %1.</translation>
    </message>
    <message>
        <source>You cannot complete the level from here.
Undo the last move, back to where you still can?</source>
        <translation>Vous ne pouvez plus terminer le niveau d&apos;ici.
Annuler le dernier coup pour revenir là où c&apos;est encore possible ?</translation>
    </message>
    <message>
        <source>You cannot complete the level from here.
Undo %1 moves, back to where you still can?</source>
        <translation>Vous ne pouvez plus terminer le niveau d&apos;ici.
Annuler %1 coups pour revenir là où c&apos;est encore possible ?</translation>
    </message>
    <message>
        <source>Looking for the way out: %L1 positions tried...</source>
        <translation>Recherche de la sortie : %L1 positions essayées...</translation>
    </message>
    <message>
        <source>Level %1 completed in 1 move</source>
        <translation>Niveau %1 réussi en 1 coup</translation>
    </message>
    <message>
        <source>Level %1 completed in %2 moves</source>
        <translation>Niveau %1 réussi en %2 coups</translation>
    </message>
    <message>
        <source>Showing a solution, maybe not the shortest: any key or a click stops it.</source>
        <translation>Une solution est affichée, peut-être pas la plus courte : une touche ou un clic l&apos;arrête.</translation>
    </message>
    <message>
        <source>This hint comes from a solution that may not be the shortest.</source>
        <translation>Cet indice vient d&apos;une solution qui n&apos;est peut-être pas la plus courte.</translation>
    </message>
</context>
<context>
    <name>zib::PasswordDialog</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Niveau :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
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
        <translation>Recommencer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Indice</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Arrow keys move; Escape returns to editing.</source>
        <translation>Les flèches déplacent ; Échap revient à l&apos;édition.</translation>
    </message>
    <message>
        <source>Watching the shortest solution.</source>
        <translation>La solution la plus courte est jouée.</translation>
    </message>
    <message>
        <source>Looking for the way out...</source>
        <translation>Recherche de la sortie...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Fatal Error #%1</source>
        <translation>Erreur fatale n° %1</translation>
    </message>
    <message>
        <source>Completed in 1 move. Undo or Restart to go on; Escape returns to editing.</source>
        <translation>Réussi en 1 coup. Annuler ou Recommencer pour continuer ; Échap revient à l&apos;édition.</translation>
    </message>
    <message>
        <source>Completed in %1 moves. Undo or Restart to go on; Escape returns to editing.</source>
        <translation>Réussi en %1 coups. Annuler ou Recommencer pour continuer ; Échap revient à l&apos;édition.</translation>
    </message>
    <message>
        <source>Watching a solution, not known to be the shortest.</source>
        <translation>Une solution est jouée, sans savoir si c&apos;est la plus courte.</translation>
    </message>
</context>
<context>
    <name>zib::PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Move when an arrow key is &amp;released (the game&apos;s own way)</source>
        <translation>Bouger quand une flèche est &amp;relâchée (la manière du jeu)</translation>
    </message>
    <message>
        <source>Move when an arrow key is &amp;pressed, again and again while it is held</source>
        <translation>Bouger quand une flèche est &amp;enfoncée, encore et encore tant qu&apos;elle est tenue</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Beeps</source>
        <translation>Bips</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <translation>Effets sonores</translation>
    </message>
    <message>
        <source>Comedic Sounds</source>
        <translation>Sons comiques</translation>
    </message>
    <message>
        <source>Automatic (the desktop&apos;s)</source>
        <translation>Automatique (celle du bureau)</translation>
    </message>
    <message>
        <source>&amp;Sounds:</source>
        <translation>&amp;Sons :</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom :</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Langue :</translation>
    </message>
</context>
<context>
    <name>zib::RecordsDialog</name>
    <message>
        <source>Records</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Your best</source>
        <translation>Votre meilleur</translation>
    </message>
    <message>
        <source>Shortest known</source>
        <translation>Le plus court connu</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>&amp;Watch your solution</source>
        <translation>&amp;Regarder votre solution</translation>
    </message>
    <message>
        <source>Show &amp;shortest solution</source>
        <translation>Afficher la solution la plus &amp;courte</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Niveau %1</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
</context>
<context>
    <name>zib::SetListPanel</name>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>&amp;New Level</source>
        <translation>&amp;Nouveau niveau</translation>
    </message>
    <message>
        <source>Add &amp;File...</source>
        <translation>Ajouter un &amp;fichier...</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source> (faults)</source>
        <translation> (défauts)</translation>
    </message>
</context>
</TS>
