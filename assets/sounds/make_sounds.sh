#!/usr/bin/env bash
# Regenerates the game's twenty sound files from nothing but synthesis (sox,
# plus awk for the oscillators sox lacks) and espeak-ng speech. No samples.
#
#   bash assets/sounds/make_sounds.sh          # writes the .WAV files beside this script
#
# Output: mono, 16-bit signed PCM, 22050 Hz, plain RIFF WAVE, leading silence
# trimmed, each normalised to about the same loudness. sox runs with -R so
# noise and dither are seeded; the same tools give byte-identical files.
set -euo pipefail
export LC_ALL=C   # awk and printf must write '.' decimals

for tool in sox espeak-ng awk; do
    command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (apt-get install sox espeak-ng)" >&2; exit 1; }
done

OUT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

SR=22050
TARGET_RMS=-16   # dBFS; all files land near this so no cue is much louder than another
CEILING=-1       # dBFS peak; a sound with a high crest factor ends up a little quieter instead of clipping
F=(-r "$SR" -c 1 -e floating-point -b 32)   # working format
# sox clips at full scale even between effects, so every part is kept at this
# peak (dBFS), leaving room for filters, reverb and mixing to overshoot.
PART=-6

# -V2: sox warns about clipping; a clean run prints no warnings at all
sx() { sox -R -V2 "$@"; }

# noise NAME LEN COLOUR [sox effects...]
noise() {
    local n=$1 len=$2 colour=$3; shift 3
    sx -n "${F[@]}" "$T/$n.raw.wav" synth "$len" "$colour"
    # a second pass, so fades know the length; then to a known peak, since
    # filtering leaves noise at unpredictable levels and mix volumes assume it
    sx "$T/$n.raw.wav" "${F[@]}" "$T/$n.wav" "$@" gain -n "$PART"
}

# sox's synth cannot do vibrato or a pitch wobble (its "fmod" is a ring
# modulator), so tones come from this small additive oscillator. Variables:
#   dur  f0  f1 (end of an exponential glide)  wave=sine|saw|square|tri
#   vr vd vt  (vibrato rate Hz, depth as a fraction of f, decay time constant)
#   att rel   (linear attack / release, s)   dec (exponential decay time constant, s)
#   h2        (level of a second harmonic added to a sine, for a breathier whistle)
OSC='BEGIN {
  if (dur == "") dur = 0.5; if (f1 == "") f1 = f0; if (wave == "") wave = "sine"
  if (rel == "") rel = 0.004   # never stop dead: a cut-off wave clicks
  n = int(dur * sr); pi2 = 6.283185307179586; ph = 0
  printf "; Sample Rate %d\n; Channels 1\n", sr
  for (i = 0; i < n; i++) {
    t = i / sr
    f = f0 * exp(log(f1 / f0) * t / dur)
    if (vd > 0) { d = vd; if (vt > 0) d *= exp(-t / vt); f *= 1 + d * sin(pi2 * vr * t) }
    ph += f / sr; ph -= int(ph)
    x = 0
    if (wave == "sine") x = sin(pi2 * ph) + h2 * sin(2 * pi2 * ph)
    else {
      nh = int(0.45 * sr / f)   # band-limited: no harmonics above Nyquist, so no aliasing whine
      for (k = 1; k <= nh; k++) {
        if (wave == "saw") x += 0.5 * sin(pi2 * k * ph) / k
        else if (k % 2 == 1) {
          if (wave == "square") x += sin(pi2 * k * ph) / k
          else x += (((k - 1) / 2) % 2 ? -0.8 : 0.8) * sin(pi2 * k * ph) / (k * k)
        }
      }
    }
    e = 0.5
    if (att > 0 && t < att) e *= t / att
    if (dec > 0) e *= exp(-t / dec)
    if (rel > 0 && t > dur - rel) e *= (dur - t) / rel
    printf "%.6f %.6f\n", t, e * x
  }
}'

# tone NAME var=value ... [-- sox effects...]
tone() {
    local n=$1; shift
    local vars=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=(-v "$1"); shift; done
    [ $# -gt 0 ] && shift
    awk -v sr="$SR" "${vars[@]}" "$OSC" >"$T/$n.dat"
    if [ $# -gt 0 ]; then
        sx "$T/$n.dat" "${F[@]}" "$T/$n.raw.wav"
        sx "$T/$n.raw.wav" "${F[@]}" "$T/$n.wav" "$@"
    else
        sx "$T/$n.dat" "${F[@]}" "$T/$n.wav"
    fi
}

# fx NAME SRC sox-effects...   (a processed copy of an earlier part)
fx() {
    local n=$1 src=$2; shift 2
    sx "$T/$src.wav" "${F[@]}" "$T/$n.wav" gain -n "$PART" "$@"
}

# mix NAME PART:VOLUME:DELAY ...   (parts overlaid, each starting DELAY s in)
mix() {
    local n=$1; shift
    local args=() part vol delay
    for item in "$@"; do
        IFS=: read -r part vol delay <<<"$item"
        # scaled down so the sum cannot clip; the result is levelled after
        args+=(-v "$(awk -v v="$vol" 'BEGIN { print v * 0.3 }')" "|sox -R -V2 $T/$part.wav -p pad ${delay:-0}")
    done
    sx -m "${args[@]}" "${F[@]}" "$T/$n.wav" gain -n "$PART"
}

# join NAME PART... (one after another; "gap:0.1" inserts silence)
join() {
    local n=$1; shift
    local args=() p
    for p in "$@"; do
        case $p in
            gap:*) sx -n "${F[@]}" "$T/gap_${n}_${#args[@]}.wav" trim 0 "${p#gap:}"
                   args+=("$T/gap_${n}_${#args[@]}.wav") ;;
            *) args+=("$T/$p.wav") ;;
        esac
    done
    sx "${args[@]}" "${F[@]}" "$T/$n.wav"
}

# say NAME VOICE SPEED PITCH TEXT [sox effects...]
say() {
    local n=$1 voice=$2 speed=$3 pitch=$4 text=$5; shift 5
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$T/$n.speech.wav" "$text"
    # espeak-ng pads with silence on both ends; cut it so the voice starts at once
    trim_edges "$T/$n.speech.wav" "$T/$n.trim.wav"
    sx "$T/$n.trim.wav" "${F[@]}" "$T/$n.wav" gain -n "$PART" "$@" gain -n "$PART"
}

# note NAME -> frequency in Hz (equal temperament, A4 = 440)
hz() {
    awk -v n="$1" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", names, " ")
        oct = substr(n, length(n)); nm = substr(n, 1, length(n) - 1)
        for (i = 1; i <= 12; i++) if (names[i] == nm) s = i - 10
        printf "%.3f", 440 * 2 ^ ((s + 12 * (oct - 4)) / 12)
    }'
}

# trim_edges IN OUT: cut to the first and last sample that matter. Scanning
# samples rather than using sox's "silence" keeps the very first millisecond
# of a click or consonant, which a windowed detector would shave off.
trim_edges() {
    local span
    span=$(sox "$1" -t dat - | awk -v sr="$SR" '
        /^;/ { next }
        { n++; x = $2 < 0 ? -$2 : $2; a[n] = x; if (x > pk) pk = x }
        END {
            s = 1; while (s < n && a[s] < pk * 0.01) s++     # 40 dB below the peak: audible start
            e = n; while (e > s && a[e] < pk * 0.001) e--    # 60 dB below: the tail has died away
            s = s - int(sr * 0.001); if (s < 1) s = 1         # keep 1 ms before the onset
            printf "%ds %ds", s - 1, e - s + 1
        }')
    # shellcheck disable=SC2086  # span is two words: start and length
    sx "$1" "${F[@]}" "$2" trim $span
}

# level FILE -> "peak rms" in dBFS
level() {
    sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {p = $4} /^RMS lev dB/ {r = $4} END {print p, r}'
}

# finish PART FILENAME: trim, fade the edges against clicks, level, write 16-bit
finish() {
    local part=$1 name=$2 pk rms g
    trim_edges "$T/$part.wav" "$T/$part.trim.wav"
    sx "$T/$part.trim.wav" "${F[@]}" "$T/$part.fin.wav" fade t 0.001 0 0.015
    read -r pk rms < <(level "$T/$part.fin.wav")
    g=$(awk -v p="$pk" -v r="$rms" -v t="$TARGET_RMS" -v c="$CEILING" \
        'BEGIN { a = t - r; b = c - p; printf "%.2f", (a < b ? a : b) }')
    sx "$T/$part.fin.wav" -r "$SR" -c 1 -e signed-integer -b 16 -t wav "$OUT/$name.WAV" gain "$g"
}

# ---------------------------------------------------------------------------
# Sound Effects set: plain and clear
# ---------------------------------------------------------------------------

# Alarm raised by a camera: three rising whoops.
make_ZREDAL() {
    tone whoop f0=420 f1=1250 dur=0.62 wave=square att=0.01 rel=0.07
    tone whoop_lo f0=210 f1=625 dur=0.62 wave=sine att=0.01 rel=0.07
    mix whoop2 whoop:0.8:0 whoop_lo:0.4:0
    join redal whoop2 gap:0.07 whoop2 gap:0.07 whoop2
    fx redal2 redal overdrive 6 gain -6 lowpass 3000 lowpass 4000 reverb 15
    finish redal2 ZREDAL
}

# Falling into a hole: a falling whistle, then a thud at the bottom.
make_ZFALLIN() {
    tone fall f0=1500 f1=170 dur=0.85 wave=sine h2=0.15 att=0.005 rel=0.12
    tone thud f0=110 f1=45 dur=0.35 dec=0.08 att=0.002
    noise thudn 0.25 brownnoise fade l 0.001 0 0.24 lowpass 400
    mix fallin fall:0.7:0 thud:1:0.8 thudn:0.6:0.8
    finish fallin ZFALLIN
}

# Door (the exit, and menu confirmation): latch clicks, then a hinge creak.
make_ZDOOR() {
    noise click1 0.012 whitenoise highpass 1500 fade l 0.0005 0 0.011
    noise click2 0.015 whitenoise bandpass 900 2q fade l 0.0005 0 0.014
    tone creak f0=30 f1=55 dur=0.5 wave=saw vr=3 vd=0.15 att=0.05 rel=0.15 -- \
        bandpass 1100 4q bandpass 1100 3q gain -n "$PART"
    mix door click1:0.35:0 click2:0.3:0.045 creak:1:0.09
    finish door ZDOOR
}

# Explosion: crack, low boom and a rumbling tail.
make_ZEXPL() {
    tone boom f0=80 f1=30 dur=1.2 dec=0.35 att=0.003 rel=0.2
    noise rumble 1.6 brownnoise lowpass 900 fade l 0.002 0 1.55
    noise crack 0.25 whitenoise lowpass 5000 fade l 0.001 0 0.24
    mix expl boom:1:0 rumble:1:0 crack:0.7:0
    fx expl2 expl overdrive 12 gain -6 lowpass 3000 reverb 30
    # squeeze the crack against the body with a 5 ms look-ahead, or the first
    # millisecond sets the level and the blast itself ends up quiet
    fx expl3 expl2 compand 0.002,0.25 -70,-70,-40,-22,-20,-12,0,-8 -3 -90 0.005
    finish expl3 ZEXPL
}

# A refused move: a short, soft bell. Heard very often, so kept brief and mellow.
make_ZBELL() {
    tone b1 f0=587 dur=0.36 dec=0.16 att=0.002
    tone b2 f0=1620 dur=0.36 dec=0.07 att=0.002
    tone b3 f0=3170 dur=0.36 dec=0.035 att=0.002
    mix bell b1:1:0 b2:0.35:0 b3:0.15:0
    fx bell2 bell fade t 0 0 0.06
    finish bell2 ZBELL
}

# Arrow turned round: ratchet clicks, then a clunk as it locks.
make_ZSTDR() {
    local i=0 f parts=()
    for f in 2400 2700 3000 3300; do
        noise tick$i 0.012 whitenoise bandpass "$f" 3q fade l 0.0005 0 0.011
        parts+=("tick$i:0.45:$(awk -v i=$i 'BEGIN { print i * 0.05 }')")
        i=$((i + 1))
    done
    tone clunk1 f0=260 dur=0.15 dec=0.04 att=0.001
    tone clunk2 f0=610 dur=0.1 dec=0.02 att=0.001
    noise clunkn 0.03 whitenoise lowpass 1500 fade l 0.0005 0 0.029
    mix stdr "${parts[@]}" clunk1:1:0.21 clunk2:0.5:0.21 clunkn:0.5:0.21
    finish stdr ZSTDR
}

# Brass-like note for the fanfare: saw with a little vibrato, softened.
brass() {
    tone "$1" f0="$(hz "$2")" dur="$3" wave=saw vr=5.5 vd=0.004 att=0.03 rel="${4:-0.06}" -- lowpass 2200 lowpass 3500
}

# Closing fanfare: a rising call and a held major chord with a drum hit.
make_ZSPRTCTR() {
    brass n1 G4 0.15; brass n2 C5 0.15; brass n3 E5 0.15
    brass n4 G5 0.42; brass n5 E5 0.15
    join call n1 n2 n3 n4 n5
    brass c1 C4 1.5 0.7; brass c2 C5 1.5 0.7; brass c3 E5 1.5 0.7; brass c4 G5 1.5 0.7
    tone timp f0=70 f1=60 dur=0.9 dec=0.3 att=0.003
    noise timpn 0.2 brownnoise lowpass 500 fade l 0.001 0 0.19
    mix chord c1:0.5:0 c2:0.45:0 c3:0.4:0 c4:0.4:0 timp:0.9:0 timpn:0.4:0
    join fanfare call chord
    fx fanfare2 fanfare reverb 35 compand 0.01,0.3 -60,-60,-20,-14,0,-6 0 -90
    finish fanfare2 ZSPRTCTR
}

# Restart / mode switch: a quick rising whoosh.
make_ZFLING() {
    # low-passed noise ring-modulated by a rising sine = a noise band that sweeps upward
    noise airbase 0.45 whitenoise lowpass 350 lowpass 350
    fx air airbase synth 0.45 sine amod 500/3000 highpass 450 fade h 0.04 0 0.3
    tone swish f0=400 f1=1800 dur=0.45 wave=sine att=0.04 rel=0.3
    mix fling air:1:0 swish:0.08:0
    finish fling ZFLING
}

# One wooden knock (for the plank).
knock() {
    local n=$1 f=$2
    tone "${n}_a" f0="$f" dur=0.16 dec=0.035 att=0.001
    tone "${n}_b" f0="$(awk -v f="$f" 'BEGIN { print f * 2.67 }')" dur=0.1 dec=0.02 att=0.001
    tone "${n}_c" f0="$(awk -v f="$f" 'BEGIN { print f * 5.4 }')" dur=0.06 dec=0.012 att=0.001
    noise "${n}_n" 0.008 whitenoise bandpass 2000 1q fade l 0.0005 0 0.0075
    mix "$n" "${n}_a:1:0" "${n}_b:0.5:0" "${n}_c:0.25:0" "${n}_n:0.5:0"
}

# A plank drops into a hole and bridges it: clonk, clonk, settle.
make_ZEXIT() {
    knock k1 210; knock k2 236; knock k3 250
    tone land f0=90 dur=0.2 dec=0.06 att=0.002
    mix plank k1:1:0 land:0.8:0 k2:0.7:0.09 k3:0.3:0.165
    finish plank ZEXIT
}

# ---------------------------------------------------------------------------
# Comedic Sounds set
# ---------------------------------------------------------------------------

# Kazoo note: a buzzing, vibrato-laden saw pushed through a nasal formant.
kazoo() {
    tone "$1" f0="$2" dur="$3" wave=saw vr=6 vd=0.02 att=0.02 rel=0.04 -- \
        overdrive 18 gain -6 bandpass 1300 0.7q highpass 250 gain -n "$PART"
}

# Alarm, comedic: a kazoo "wee-woo" and a synthetic voice.
make_ZIDIOT() {
    kazoo hi 880 0.24; kazoo lo 660 0.24
    join siren hi lo hi lo
    say voice en-us+klatt3 165 70 "Intruder! Busted!" echo 0.9 0.8 40 0.2
    mix idiot siren:0.35:0 "voice:1:$(soxi -D "$T/siren.wav")"
    finish idiot ZIDIOT
}

# A slide-whistle fall ending in a bonk.
slide_fall() {
    tone "$1" f0=1700 f1=320 dur=0.8 wave=sine h2=0.1 vr=6 vd=0.015 att=0.01 rel=0.08
}
bonk() {
    local n=$1 f0=$2 f1=$3
    tone "${n}_t" f0="$f0" f1="$f1" dur=0.14 dec=0.05 att=0.002
    tone "${n}_w" f0="$(awk -v f="$f0" 'BEGIN { print f * 2.3 }')" dur=0.08 dec=0.015 att=0.001
    mix "$n" "${n}_t:1:0" "${n}_w:0.3:0"
}

# Falling into a hole, comedic.
make_ZHOLE() {
    slide_fall whistle
    noise breath 0.8 pinknoise highpass 1200 lowpass 4000 fade t 0.01 0 0.1
    bonk bk 600 150
    mix hole whistle:0.9:0 breath:0.05:0 bk:1:0.8
    finish hole ZHOLE
}

# Sparkle: a quick rising run of tiny bells.
sparkle() {
    local n=$1 i=0 f parts=()
    for f in 1568 2093 2637 3136; do
        tone "${n}_$i" f0="$f" dur=0.25 dec=0.07 att=0.002
        parts+=("${n}_$i:0.6:$(awk -v i=$i 'BEGIN { print i * 0.07 }')")
        i=$((i + 1))
    done
    mix "$n" "${parts[@]}"
}

# Reaching the exit, comedic: "Yippee!" and a sparkle.
make_ZHAPJOY() {
    say voice en-us+f3 170 90 "Yippee!"
    sparkle sp
    local d
    d=$(soxi -D "$T/voice.wav")
    mix hap voice:1:0 "sp:0.5:$(awk -v d="$d" 'BEGIN { print d * 0.85 }')"
    finish hap ZHAPJOY
}

# Cartoon crash: a bang, clanging pans, tinkling bits and a wobbling spring.
clang() {
    local n=$1 f=$2
    tone "${n}_a" f0="$f" dur=0.3 dec=0.12 att=0.001
    tone "${n}_b" f0="$(awk -v f="$f" 'BEGIN { print f * 2.76 }')" dur=0.3 dec=0.08 att=0.001
    tone "${n}_c" f0="$(awk -v f="$f" 'BEGIN { print f * 5.49 }')" dur=0.3 dec=0.05 att=0.001
    mix "$n" "${n}_a:1:0" "${n}_b:0.6:0" "${n}_c:0.4:0"
}
make_ZVIOL() {
    noise bang 0.5 brownnoise lowpass 2500 fade l 0.001 0 0.49
    noise bangw 0.15 whitenoise fade l 0.001 0 0.149
    clang cl1 523; clang cl2 415; clang cl3 660; clang cl4 349
    tone tk1 f0=3520 dur=0.1 dec=0.03; tone tk2 f0=4186 dur=0.1 dec=0.03; tone tk3 f0=3951 dur=0.1 dec=0.03
    tone spring f0=180 dur=0.6 wave=tri vr=14 vd=0.25 vt=0.35 dec=0.25 att=0.005
    mix viol bang:1:0 bangw:0.6:0 cl1:0.6:0.04 cl2:0.55:0.17 cl3:0.5:0.29 cl4:0.45:0.4 \
        tk1:0.3:0.5 tk2:0.3:0.58 tk3:0.3:0.66 spring:0.9:0.75
    fx viol2 viol overdrive 5
    finish viol2 ZVIOL
}

# A refused move, comedic: three quick falling bonks, soft enough to hear often.
make_Z3DOHS() {
    bonk d1 520 260; bonk d2 440 220; bonk d3 370 185
    mix dohs d1:1:0 d2:1:0.12 d3:1:0.24
    fx dohs2 dohs lowpass 2500
    finish dohs2 Z3DOHS
}

# A spring "boing".
boing() {
    tone "$1" f0="$2" f1="$3" dur=0.45 wave=tri vr=16 vd=0.2 vt=0.2 dec=0.18 att=0.004
}

# Arrow turned round, comedic: "Okay!" and a boing.
make_ZOKLY() {
    say voice en-us+m3 170 75 "Okay!"
    boing bo 220 330
    local d
    d=$(soxi -D "$T/voice.wav")
    mix okly voice:1:0 "bo:0.6:$d"
    finish okly ZOKLY
}

# Closing fanfare, comedic: a kazoo fanfare, a rising slide whistle and "Woo-hoo!"
make_ZWOOHOO() {
    kazoo k1 "$(hz C5)" 0.14; kazoo k2 "$(hz E5)" 0.14; kazoo k3 "$(hz G5)" 0.14
    kazoo k4 "$(hz C6)" 0.5
    join tada k1 k2 k3 k4
    tone up f0=500 f1=2000 dur=0.45 wave=sine h2=0.1 vr=6 vd=0.015 att=0.02 rel=0.05
    say voice en-us+m7 160 95 "Woo hoo!"
    kazoo k5 "$(hz G5)" 0.12; kazoo k6 "$(hz C6)" 0.6
    join tada2 k5 k6
    sparkle sp
    local d
    d=$(soxi -D "$T/voice.wav")
    # the voice waits for the whistle to finish, or the two blur together
    mix woo tada:0.5:0 up:0.5:0.85 voice:1:1.32 \
        "tada2:0.5:$(awk -v d="$d" 'BEGIN { print 1.4 + d }')" \
        "sp:0.4:$(awk -v d="$d" 'BEGIN { print 1.55 + d }')"
    fx woo2 woo reverb 20
    finish woo2 ZWOOHOO
}

# Restart, comedic: a blubbery raspberry.
make_ZBBLAF() {
    tone lips f0=95 f1=75 dur=0.7 wave=saw vr=23 vd=0.12 att=0.02 rel=0.12 -- \
        tremolo 28 90 overdrive 25 gain -6 bandpass 700 1q gain -n "$PART"
    noise spit 0.7 pinknoise bandpass 1500 1q tremolo 28 100 fade t 0.02 0 0.12
    mix bblaf lips:1:0 spit:0.15:0
    finish bblaf ZBBLAF
}

# Plank bridges a hole, comedic: a goofy giggle that tumbles downward.
make_ZNYUK() {
    local i=1 cents
    for cents in 500 300 100 -150; do
        say "h$i" en-us+m3 260 90 "hee" tempo 1.3 pitch "$cents"
        i=$((i + 1))
    done
    join nyuk h1 gap:0.025 h2 gap:0.025 h3 gap:0.025 h4
    fx nyuk2 nyuk tremolo 11 35
    finish nyuk2 ZNYUK
}

# A sound option chosen, comedic: a plummy "Shall we?" and a little ding.
make_ZSHALL() {
    say voice en-gb-x-rp 150 55 "Shall we?" reverb 20
    tone ding f0=1760 dur=0.35 dec=0.1 att=0.002
    local d
    d=$(soxi -D "$T/voice.wav")
    mix shall voice:1:0 "ding:0.25:$(awk -v d="$d" 'BEGIN { print d - 0.05 }')"
    finish shall ZSHALL
}

# Switch mode, comedic: a silly warble and "Switcheroo!"
make_ZFASC() {
    tone warble f0=400 f1=1200 dur=0.45 wave=sine vr=9 vd=0.3 att=0.01 rel=0.06
    say voice en-us+m7 175 75 "Switcheroo!"
    join fasc warble voice
    finish fasc ZFASC
}

SOUNDS=(ZREDAL ZFALLIN ZDOOR ZEXPL ZBELL ZSTDR ZSPRTCTR ZFLING ZEXIT
        ZIDIOT ZHOLE ZHAPJOY ZVIOL Z3DOHS ZOKLY ZWOOHOO ZBBLAF ZNYUK ZSHALL ZFASC)

for s in "${SOUNDS[@]}"; do
    "make_$s"
done

# Check what the game relies on, and fail loudly rather than commit a bad set.
fail=0
bad() { echo "make_sounds: $1" >&2; fail=1; }
printf '%-12s %8s %8s %8s %9s\n' file seconds peak_dB rms_dB onset_dB
min_rms=0 max_rms=-200 total=0
for s in "${SOUNDS[@]}"; do
    f="$OUT/$s.WAV"
    read -r pk rms < <(level "$f")
    dur=$(soxi -D "$f")
    # loudest point of the first 20 ms: a cue has to be heard the moment its event happens
    onset=$(sox "$f" -n trim 0 0.02 stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
    printf '%-12s %8.2f %8s %8s %9s\n' "$s.WAV" "$dur" "$pk" "$rms" "$onset"

    if ! [ "$(soxi -c "$f")" = 1 ] || ! [ "$(soxi -r "$f")" = "$SR" ] || ! [ "$(soxi -b "$f")" = 16 ] ||
        ! [ "$(soxi -e "$f")" = "Signed Integer PCM" ] || ! [ "$(soxi -t "$f")" = wav ]; then
        bad "$s: not mono 16-bit signed PCM WAV at $SR Hz"
    fi
    case $s in
        ZREDAL | ZIDIOT | ZSPRTCTR | ZWOOHOO) limit=4 ;;   # alarms and closing fanfares
        ZBELL | Z3DOHS) limit=0.5 ;;                        # a refused move, heard constantly
        *) limit=2 ;;
    esac
    awk -v d="$dur" -v l="$limit" 'BEGIN { exit !(d > 0.1 && d < l) }' || bad "$s: $dur s, want 0.1 .. $limit s"
    awk -v p="$pk" 'BEGIN { exit !(p <= -0.9) }' || bad "$s: peak $pk dBFS, clipping risk"
    awk -v o="$onset" 'BEGIN { exit !(o > -30) }' || bad "$s: quiet start ($onset dBFS in the first 20 ms)"
    read -r min_rms max_rms < <(awk -v r="$rms" -v lo="$min_rms" -v hi="$max_rms" \
        'BEGIN { print (r < lo ? r : lo), (r > hi ? r : hi) }')
    total=$((total + $(stat -c %s "$f")))
done
awk -v lo="$min_rms" -v hi="$max_rms" 'BEGIN { exit !(hi - lo <= 6) }' ||
    bad "RMS levels spread from $min_rms to $max_rms dBFS, want within 6 dB"
[ "$total" -lt 1500000 ] || bad "the set is $total bytes, want under 1.5 MB"
echo "total: $total bytes"
[ "$fail" = 0 ]   # the script's status: non-zero if any check failed
