#!/usr/bin/env bash
# Renders one recording of the sample content: usage render-audio.sh OUT_DIR JOB, where JOB is one
# tab-separated line of OUT_DIR/.work/jobs.tsv written by velmo-samplegen:
#   speech <file> <male|female> <script.ssml> <bed> <lead seconds> <tail seconds> <slow|natural>
#   music  <file> <seconds> <recipe> <recipe arguments...>
# Every recording is cut to a whole number of seconds before encoding, so rounding its length to
# the catalogue's "mm:ss" text is never a close call. sox runs with -R (seeded noise and dither)
# and lame writes no dates, so a job always yields the same bytes. The measured length goes to
# OUT_DIR/.work/durations/<file>.seconds.
set -euo pipefail

out=$1
IFS=$'\t' read -r -a job <<<"$2"
kind=${job[0]}
file=${job[1]}

work="$out/.work"
tmp="$work/tmp/${file//\//_}"
rm -rf "$tmp"
mkdir -p "$tmp" "$(dirname "$out/$file")" "$(dirname "$work/durations/$file")"

# -V1: errors only; a clipping warning would otherwise interleave with the other jobs' output.
soxr() { sox -R -V1 "$@"; }
# Silent input of the given rate and channel count, for the synth effect.
silence() { soxr -r "$1" -c "$2" -n "${@:3}"; }
# Whole seconds at or above $1.
ceil() { awk -v x="$1" 'BEGIN { t = int(x); if (t < x) t++; print t }'; }
# Pads or cuts a file to exactly $3 seconds.
fit() { soxr "$1" "$2" pad 0 "$3" trim 0 "$(($3 * $4))s"; }

# --- narration ---------------------------------------------------------------------------------

speech_rate=22050

# A quiet sound under the voice: $1 kind, $2 seconds, $3 output.
bed() {
  local kind=$1 secs=$2 dst=$3
  case $kind in
    none) silence "$speech_rate" 1 "$dst" synth "$secs" sine 0 gain -120 ;;
    rain) silence "$speech_rate" 1 "$dst" synth "$secs" pinknoise highpass 400 lowpass 5000 \
            tremolo 0.13 15 gain -n -29 fade h 4 "$secs" 5 ;;
    brown) silence "$speech_rate" 1 "$dst" synth "$secs" brownnoise lowpass 700 gain -n -28 fade h 4 "$secs" 5 ;;
    ocean) silence "$speech_rate" 1 "$dst" synth "$secs" brownnoise lowpass 900 tremolo 0.09 85 \
             gain -n -27 fade h 4 "$secs" 5 ;;
    pad:*)
      local notes tones=()
      IFS=, read -r -a notes <<<"${kind#pad:}"
      for n in "${notes[@]}"; do tones+=(sine "%$n"); done
      silence "$speech_rate" "${#notes[@]}" "$dst" synth "$secs" "${tones[@]}" remix - \
        lowpass 1200 tremolo 0.12 35 gain -n -30 fade h 5 "$secs" 6 ;;
    *) echo "render-audio: unknown bed '$kind'" >&2; exit 1 ;;
  esac
}

speech() {
  local voice=$1 ssml=$2 bed_kind=$3 lead=$4 tail=$5 pace=$6 options
  # Two distinct espeak-ng voices, pitched a little low for bedtime. Narration is slow, with gaps
  # between words; the voice samples keep a natural pace so that they stay short.
  case $voice in
    male) options=(-v en-us+m3 -p 36) ;;
    female) options=(-v en-us+f3 -p 44) ;;
    *) echo "render-audio: unknown voice '$voice'" >&2; exit 1 ;;
  esac
  case $pace in
    slow) options+=(-s "$([[ $voice == male ]] && echo 122 || echo 126)" -g 3) ;;
    natural) options+=(-s 150 -g 1) ;;
    *) echo "render-audio: unknown pace '$pace'" >&2; exit 1 ;;
  esac
  espeak-ng "${options[@]}" -m -f "$out/$ssml" -w "$tmp/raw.wav"
  # Rolled-off highs and a small room soften the synthetic voice.
  soxr "$tmp/raw.wav" -r "$speech_rate" "$tmp/voice.wav" highpass 90 lowpass 5500 \
    reverb 30 60 40 gain -n -1 pad "$lead" 0
  local secs
  secs=$(ceil "$(awk -v l="$(soxi -D "$tmp/voice.wav")" -v t="$tail" 'BEGIN { print l + t }')")
  bed "$bed_kind" "$secs" "$tmp/bed.wav"
  soxr -m -v 1 "$tmp/voice.wav" -v 1 "$tmp/bed.wav" "$tmp/mix.wav"
  fit "$tmp/mix.wav" "$tmp/final.wav" "$secs" "$speech_rate"
  lame --quiet --noreplaygain -b 32 -m m "$tmp/final.wav" "$out/$file"
}

# --- music -------------------------------------------------------------------------------------

music_rate=32000

# A sustained chord: $1 seconds, $2 comma-separated semitones, $3 output. Each note sounds twice,
# slightly detuned between left and right, which makes it slowly shimmer.
chord() {
  local secs=$1 dst=$3 notes tones=() left=() right=() ch=1
  IFS=, read -r -a notes <<<"$2"
  for n in "${notes[@]}"; do
    tones+=(sine "%$n" sine "%$(awk -v n="$n" 'BEGIN { print n + 0.07 }')")
    left+=("${ch}v0.6") right+=("$((ch + 1))v0.6")
    ch=$((ch + 2))
  done
  local l r
  l=$(IFS=,; echo "${left[*]}") r=$(IFS=,; echo "${right[*]}")
  silence "$music_rate" $((2 * ${#notes[@]})) "$dst" synth "$secs" "${tones[@]}" remix "$l" "$r" \
    lowpass 1600 tremolo 0.15 25 gain -n -12
}

# A plucked note (a harp-like tone) of $1 seconds at semitone $2, or silence for "-".
pluck() {
  if [[ $2 == - ]]; then
    silence "$music_rate" 2 "$3" synth "$1" sine 0 gain -120
  else
    # sox plucks only at 44.1 kHz and above.
    silence 44100 2 "$3" synth "$1" pluck "%$2" lowpass 2800 fade 0 "$1" 0.4 gain -n -10 rate "$music_rate"
  fi
}

# Mixes every file of the array named by $1 (with -v 1 each) into $2.
mixall() {
  local -n parts=$1
  local args=()
  for p in "${parts[@]}"; do args+=(-v 1 "$p"); done
  if ((${#parts[@]} == 1)); then cp "${parts[0]}" "$2"; else soxr -m "${args[@]}" "$2"; fi
}

# Slow chord changes that overlap by a few seconds, optionally with a slow harp arpeggio.
# Args: seconds, seconds per chord, harp|pad, chords...
recipe_chords() {
  local total=$1 seg=$2 style=$3
  shift 3
  local chords=("$@") layers=() overlap=5 i=0 start=0
  while ((start < total)); do
    local c=${chords[i % ${#chords[@]}]}
    chord $((seg + overlap)) "$c" "$tmp/c$i.wav"
    soxr "$tmp/c$i.wav" "$tmp/cf$i.wav" fade h "$overlap" $((seg + overlap)) "$overlap" pad "$start" 0
    layers+=("$tmp/cf$i.wav")
    if [[ $style == harp ]]; then
      # Eight notes per chord, an octave up, rising and falling.
      local notes up=() step pattern=(0 1 2 3 2 1 0 -) seq=()
      IFS=, read -r -a notes <<<"$c"
      for n in "${notes[@]}"; do up+=($((n + 12))); done
      up+=($((notes[0] + 24)))
      step=$(awk -v s="$seg" 'BEGIN { print s / 8 }')
      for p in "${pattern[@]}"; do
        local note=-
        [[ $p != - ]] && note=${up[p % ${#up[@]}]}
        [[ -f $tmp/n$note.wav ]] || pluck "$step" "$note" "$tmp/n$note.wav"
        seq+=("$tmp/n$note.wav")
      done
      soxr "${seq[@]}" "$tmp/a$i.wav" pad $((start + overlap / 2)) 0 vol 0.55
      layers+=("$tmp/a$i.wav")
    fi
    i=$((i + 1))
    start=$((start + seg))
  done
  mixall layers "$tmp/mix.wav"
  soxr "$tmp/mix.wav" "$tmp/shaped.wav" reverb 70 50 100 80 20 gain -n -4
  fit "$tmp/shaped.wav" "$tmp/fit.wav" "$total" "$music_rate"
  soxr "$tmp/fit.wav" "$tmp/final.wav" fade h 4 "$total" 8
}

# Deep fifths under high, slowly pulsing partials, with sparse echoing plucks like distant stars.
# Args: seconds, root semitone, seed of the plucks' timing.
recipe_cosmic() {
  local total=$1 root=$2 seed=$3
  silence "$music_rate" 4 "$tmp/drone.wav" synth "$total" sine "%$root" sine "%$((root + 7))" \
    sine "%$((root + 12))" sine "%$((root + 19))" remix 1v0.7,2v0.4,3v0.3 1v0.5,3v0.4,4v0.3 \
    tremolo 0.07 40 gain -n -10
  silence "$music_rate" 3 "$tmp/high.wav" synth "$total" sine "%$((root + 36))" sine "%$((root + 43))" \
    sine "%$((root + 48))" remix 1v0.5,2v0.3 2v0.3,3v0.5 tremolo 0.11 70 tremolo 4.5 15 gain -n -24
  # Plucks at seeded, uneven gaps: a small linear congruential generator keeps them repeatable.
  local scale=(0 2 4 7 9 12 14 16) seq=() t=0 x=$seed
  while ((t < total - 6)); do
    x=$(((x * 1103515245 + 12345) % 2147483648))
    local note=$((root + 36 + scale[x % 8])) gap=$((2 + (x / 8) % 4))
    [[ -f $tmp/s$note-$gap.wav ]] ||
      silence 44100 2 "$tmp/s$note-$gap.wav" synth 1.2 pluck "%$note" fade 0 1.2 0.8 gain -n -16 pad 0 "$gap" \
        rate "$music_rate"
    seq+=("$tmp/s$note-$gap.wav")
    t=$((t + gap + 1))
  done
  soxr "${seq[@]}" "$tmp/stars.wav" echo 0.8 0.7 400 0.4 750 0.25 pad 3 0
  local layers=("$tmp/drone.wav" "$tmp/high.wav" "$tmp/stars.wav")
  mixall layers "$tmp/mix.wav"
  soxr "$tmp/mix.wav" "$tmp/shaped.wav" reverb 85 60 100 100 30 gain -n -4
  fit "$tmp/shaped.wav" "$tmp/fit.wav" "$total" "$music_rate"
  soxr "$tmp/fit.wav" "$tmp/final.wav" fade h 6 "$total" 8
}

# A slowly drifting drone chord over breathing noise. Args: seconds, root semitone, ocean|air.
recipe_drone() {
  local total=$1 root=$2 texture=$3
  # The root sinks and the octave rises by a fraction of a semitone over the piece.
  local glide_root glide_octave
  glide_root="%$root:%$(awk -v r="$root" 'BEGIN { print r - 0.3 }')"
  glide_octave="%$((root + 12)):%$(awk -v r="$root" 'BEGIN { print r + 12.2 }')"
  silence "$music_rate" 5 "$tmp/drone.wav" synth "$total" sine "$glide_root" sine "%$((root + 7))" \
    sine "$glide_octave" sine "%$((root + 14))" sine "%$((root + 19))" \
    remix 1v0.6,2v0.4,4v0.25 1v0.6,3v0.4,5v0.25 tremolo 0.04 45 chorus 0.6 0.9 55 0.4 0.25 2 -t gain -n -8
  case $texture in
    ocean) silence "$music_rate" 2 "$tmp/tex.wav" synth "$total" brownnoise brownnoise lowpass 500 \
             tremolo 0.07 80 gain -n -16 ;;
    air) silence "$music_rate" 2 "$tmp/tex.wav" synth "$total" pinknoise pinknoise bandpass 1100 1.5o \
           tremolo 0.05 60 gain -n -22 ;;
    *) echo "render-audio: unknown drone texture '$texture'" >&2; exit 1 ;;
  esac
  local layers=("$tmp/drone.wav" "$tmp/tex.wav")
  mixall layers "$tmp/mix.wav"
  soxr "$tmp/mix.wav" "$tmp/shaped.wav" reverb 90 50 100 100 40 gain -n -4
  fit "$tmp/shaped.wav" "$tmp/fit.wav" "$total" "$music_rate"
  soxr "$tmp/fit.wav" "$tmp/final.wav" fade h 6 "$total" 8
}

# Soundscapes from filtered noise. Args: seconds, rain|ocean|crickets|wind.
recipe_nature() {
  local total=$1 kind=$2 layers=()
  case $kind in
    rain)
      silence "$music_rate" 2 "$tmp/a.wav" synth "$total" pinknoise pinknoise highpass 350 lowpass 7000 \
        tremolo 0.09 15 gain -n -6
      silence "$music_rate" 2 "$tmp/b.wav" synth "$total" brownnoise brownnoise lowpass 250 gain -n -14
      layers=("$tmp/a.wav" "$tmp/b.wav") ;;
    ocean)
      # Waves every twelve seconds, the right side a little later than the left.
      silence "$music_rate" 2 "$tmp/a.wav" synth "$total" brownnoise brownnoise lowpass 800 \
        tremolo 0.083 90 delay 0 2.5 gain -n -6
      silence "$music_rate" 2 "$tmp/b.wav" synth "$total" pinknoise pinknoise highpass 1500 lowpass 6000 \
        tremolo 0.083 95 delay 0.8 3.3 gain -n -18
      layers=("$tmp/a.wav" "$tmp/b.wav") ;;
    crickets)
      # Two crickets with their own pitch and pace, one each side, over a quiet night.
      silence "$music_rate" 1 "$tmp/chirp1.wav" synth 0.11 sine 4400 tremolo 42 100 pad 0 0.07 repeat 2 \
        pad 0 1.1
      silence "$music_rate" 1 "$tmp/chirp2.wav" synth 0.09 sine 3900 tremolo 36 100 pad 0 0.09 repeat 3 \
        pad 0 1.7
      soxr "$tmp/chirp1.wav" -c 2 "$tmp/a.wav" repeat "$total" remix 1v0.9 1v0.3 trim 0 "$total" gain -n -14
      soxr "$tmp/chirp2.wav" -c 2 "$tmp/b.wav" pad 0.6 0 repeat $((total / 2)) remix 1v0.3 1v0.8 trim 0 "$total" \
        gain -n -18
      silence "$music_rate" 2 "$tmp/c.wav" synth "$total" brownnoise brownnoise lowpass 400 gain -n -20
      layers=("$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav") ;;
    wind)
      silence "$music_rate" 2 "$tmp/a.wav" synth "$total" pinknoise pinknoise bandpass 450 2o \
        tremolo 0.05 80 gain -n -8
      silence "$music_rate" 2 "$tmp/b.wav" synth "$total" pinknoise pinknoise bandpass 1000 1o \
        tremolo 0.037 85 delay 4 0 gain -n -16
      layers=("$tmp/a.wav" "$tmp/b.wav") ;;
    *) echo "render-audio: unknown nature sound '$kind'" >&2; exit 1 ;;
  esac
  mixall layers "$tmp/mix.wav"
  soxr "$tmp/mix.wav" "$tmp/shaped.wav" reverb 40 50 80 100 0 gain -n -5
  fit "$tmp/shaped.wav" "$tmp/fit.wav" "$total" "$music_rate"
  soxr "$tmp/fit.wav" "$tmp/final.wav" fade h 5 "$total" 8
}

# Binaural beats: a pure tone of one frequency on the left and another on the right, so the listener
# hears their difference as a slow beat, over a soft noise bed. Args: seconds, left Hz, right Hz,
# pink|brown.
recipe_binaural() {
  local total=$1 left_hz=$2 right_hz=$3 noise=$4
  silence "$music_rate" 2 "$tmp/tones.wav" synth "$total" sine "$left_hz" sine "$right_hz" gain -n -10
  case $noise in
    brown) silence "$music_rate" 2 "$tmp/bed.wav" synth "$total" brownnoise brownnoise lowpass 500 gain -n -26 ;;
    pink) silence "$music_rate" 2 "$tmp/bed.wav" synth "$total" pinknoise pinknoise lowpass 3000 gain -n -30 ;;
    *) echo "render-audio: unknown noise '$noise'" >&2; exit 1 ;;
  esac
  soxr -m -v 1 "$tmp/tones.wav" -v 1 "$tmp/bed.wav" "$tmp/mix.wav" gain -n -13
  fit "$tmp/mix.wav" "$tmp/fit.wav" "$total" "$music_rate"
  soxr "$tmp/fit.wav" "$tmp/final.wav" fade h 6 "$total" 8
}

# Steady noise for masking. Args: seconds, pink|brown|waterfall.
recipe_noise() {
  local total=$1 colour=$2
  case $colour in
    pink) silence "$music_rate" 2 "$tmp/mix.wav" synth "$total" pinknoise pinknoise lowpass 8000 gain -n -6 ;;
    brown) silence "$music_rate" 2 "$tmp/mix.wav" synth "$total" brownnoise brownnoise lowpass 1000 gain -n -10 ;;
    waterfall) silence "$music_rate" 2 "$tmp/mix.wav" synth "$total" pinknoise pinknoise bandpass 900 3o \
                 tremolo 0.3 8 reverb 50 gain -n -6 ;;
    *) echo "render-audio: unknown noise '$colour'" >&2; exit 1 ;;
  esac
  fit "$tmp/mix.wav" "$tmp/fit.wav" "$total" "$music_rate"
  soxr "$tmp/fit.wav" "$tmp/final.wav" fade h 4 "$total" 6
}

music() {
  local total=$1 recipe=$2
  shift 2
  case $recipe in
    chords | cosmic | drone | nature | binaural | noise) "recipe_$recipe" "$total" "$@" ;;
    *) echo "render-audio: unknown recipe '$recipe'" >&2; exit 1 ;;
  esac
  # Binaural beats keep plain stereo: joint stereo would blend the two channels at low bit rates.
  local mode=j rate=64
  [[ $recipe == binaural ]] && mode=s rate=80
  lame --quiet --noreplaygain -b "$rate" -m "$mode" "$tmp/final.wav" "$out/$file"
}

case $kind in
  speech) speech "${job[@]:2}" ;;
  music) music "${job[@]:2}" ;;
  *) echo "render-audio: unknown job kind '$kind'" >&2; exit 1 ;;
esac

soxi -D "$out/$file" >"$work/durations/$file.seconds"
rm -rf "$tmp"
