#!/usr/bin/env bash
# Takes the screenshots of the README's section "The window": the program
# under Xvfb with a window manager, driven by xdotool the way a user opens
# the sample raw dump, fills in the operator dialog and saves the archive.
#   docs/screenshots.sh BUILD_DIR   (needs xvfb, openbox, xdotool, imagemagick)
# It then pages to the frame viewer, searches, and shows the overload viewer,
# the plot of the frames in time order (whole, zoomed, a span selected with
# its menu), the working cycles and the remarks; em5-cli plot draws the
# sample archive; then it opens a generated fleet of 50 cranes as the tab
# "Парк", one crane's history and the fleet by crane sorted by resource.
# Last, each on a screen of its own, the sample archive at other sizes:
# "График" maximised at 1024 × 768, 1920 × 1080 and at scale 2, the frame
# viewer in a window of 700 × 500 and at scale 2.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
docs=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
display=:97

Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
wm=""
program=""
trap 'kill $program $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

window_titled() {  # the program's shown window whose title is $1 (or begins with it and " — ")
  # Typing Cyrillic remaps keys for each letter, and the window manager can
  # take seconds to catch up before it shows the next window.
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --class em5); do
      name=$(xdotool getwindowname "$id")
      [ "$name" = "$1" ] || [ "${name#"$1 — "}" != "$name" ] && { echo "$id"; return; }
    done
    sleep 0.2
  done
  echo "no window \"$1\"" >&2
  return 1
}
shoot() {  # shoot WINDOW FILE: the window with its frame
  sleep 1
  import -window "$1" -frame "$docs/$2"
}
shoot_with_popup() {  # shoot_with_popup WINDOW FILE: the screen over the window, a popup menu included
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+$((Y - 24))" +repage "$docs/$2"
}

# The fleet's index in a cache folder of its own, not the user's.
export XDG_CACHE_HOME=$work/cache
"$build/bin/em5-cli" sample --fleet 50 --readings 2 -o "$work/Парк"

# Russian regional settings: decimal comma, dd.mm.yyyy.
LANG=ru_RU.UTF-8 "$build/bin/em5" >/dev/null 2>&1 &
program=$!
main=$(window_titled "Анализ данных регистратора параметров ЭМ-5")
sleep 1
xdotool windowactivate --sync "$main" key ctrl+o
window_titled "Открыть" >/dev/null
sleep 1
xdotool type --delay 60 "$build/samples/sample-dump.bin"
xdotool key Return

operator=$(window_titled "Информация об операторе")
sleep 1
xdotool type --delay 60 "ООО «Кран-Сервис»"   # Edit_Org has the focus
xdotool key Tab Tab                            # over Edit_NUd to Edit_Name
xdotool type --delay 60 "Иванов С.П."
xdotool key Tab Tab                            # over "ОК" to Edit1
xdotool type --delay 60 "АО «Стройтрест»"
xdotool key Tab
xdotool type --delay 60 "ПР-20417"
xdotool key Tab
xdotool type --delay 60 "ООО «Кран-Сервис»"
shoot "$operator" operator-dialog.png
xdotool key shift+Tab shift+Tab shift+Tab space

window_titled "Сохранить как" >/dev/null
sleep 1
xdotool type --delay 60 "$work/archive.bin"   # over the offered name, which is selected
xdotool key Return
window_titled "Анализ данных регистратора параметров ЭМ-5" >/dev/null
while xdotool search --onlyvisible --class em5 | grep -qv "^$main$"; do sleep 0.5; done
sleep 3
shoot "$main" summary-tab.png
xdotool windowactivate --sync "$main" key ctrl+Tab
shoot "$main" load-ranges-tab.png
xdotool key ctrl+Tab
shoot "$main" frames-tab.png
# "Найти" for the condition shown, then the second result chosen in the
# result box (places inside the window at its design size).
xdotool mousemove --window "$main" 884 587 click 1
sleep 1
xdotool mousemove --window "$main" 540 587 click 1
sleep 1
xdotool key Down Return
shoot "$main" frames-tab-search.png
xdotool key ctrl+Tab
shoot "$main" overloads-tab.png
# The tabs "График" and "Циклы", by their tabs (the overload viewer keeps ctrl+Tab).
xdotool mousemove --window "$main" 352 28 click 1
shoot "$main" plot-tab.png
# The wheel over an overload in the lane "M > 125%" zooms in on it.
xdotool mousemove --window "$main" 691 278
for _ in $(seq 36); do xdotool click 4; sleep 0.05; done
shoot "$main" plot-tab-zoomed.png
# A drag with Shift selects a span and opens its menu.
xdotool mousemove --window "$main" 560 300 keydown shift mousedown 1
for x in 600 650 700 740; do xdotool mousemove --window "$main" "$x" 300; sleep 0.1; done
xdotool mouseup 1 keyup shift
shoot_with_popup "$main" plot-tab-span.png
xdotool key Escape
xdotool mousemove --window "$main" 415 28 click 1
shoot "$main" cycles-tab.png
# The tab "Замечания", the worst episode first.
xdotool mousemove --window "$main" 480 28 click 1
shoot "$main" remarks-tab.png

"$build/bin/em5-cli" plot "$build/samples/sample-archive.bin" --locale ru_RU -o "$docs/cli-plot.png"

# "Открыть папку..." on the fleet, in a window as large as the screen.
xdotool windowsize --sync "$main" 1392 860
xdotool windowmove --sync "$main" 0 0
xdotool windowactivate --sync "$main" key ctrl+shift+o
window_titled "Открыть папку" >/dev/null
sleep 1
xdotool type --delay 60 "$work/Парк"
xdotool key Return
window_titled "Анализ данных регистратора параметров ЭМ-5" >/dev/null
while xdotool search --onlyvisible --class em5 | grep -qv "^$main$"; do sleep 0.5; done
sleep 8   # the scan of 100 files
shoot "$main" fleet-tab.png
# The first reading of the crane whose limiter was replaced (crane 1012),
# found with the filter, then "История крана" (places on the screen, the
# window at its top left corner).
xdotool mousemove 300 76 click 1
xdotool type --delay 60 "РПК_1012_1"
sleep 1
xdotool mousemove 300 147 click 1
sleep 1
xdotool mousemove 1345 76 click 1
history=$(window_titled "История крана КС-55729, зав. № 1012")
shoot "$history" crane-history.png
xdotool key Escape
# By crane, most of the resource used first: the filter emptied, "По кранам"
# (the next control) switched on, then the column "Ресурс за срок, %" clicked twice.
xdotool windowactivate --sync "$main"
xdotool mousemove 300 76 click 1 key ctrl+a BackSpace Tab space
sleep 1
xdotool mousemove 350 130 click 1
sleep 0.5
xdotool mousemove 350 130 click 1
shoot "$main" fleet-by-crane.png
kill "$program" "$wm" "$xvfb" 2>/dev/null || true

# shoot_screen SIZE SCALE FILE ACTION...: em5 on the sample archive alone on
# a screen of that size and Qt scale factor; each action a key ("ctrl+Next"),
# "max" (the window over the whole screen) or "size:WxH"; the whole screen
# shot, kept in 256 colours.
shoot_screen() {
  local size=$1 scale=$2 file=$3 id
  shift 3
  Xvfb "$display" -screen 0 "${size}x24" >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  LANG=ru_RU.UTF-8 QT_SCALE_FACTOR=$scale "$build/bin/em5" "$build/samples/sample-archive.bin" >/dev/null 2>&1 &
  program=$!
  id=$(window_titled "Анализ данных регистратора параметров ЭМ-5")
  sleep 2
  for action in "$@"; do
    case $action in
      max) xdotool windowmove --sync "$id" 0 0 windowsize --sync "$id" $((${size%x*} - 8)) $((${size#*x} - 31)) ;;
      size:*) action=${action#size:}; xdotool windowsize --sync "$id" "${action%x*}" "${action#*x}" ;;
      *) xdotool windowactivate --sync "$id" key "$action" ;;
    esac
    sleep 0.5
  done
  sleep 2
  import -window root PNG8:"$docs/$file"
  kill "$program" "$wm" "$xvfb" 2>/dev/null || true
  wait "$program" "$wm" "$xvfb" 2>/dev/null || true
}
plot=(ctrl+Next ctrl+Next ctrl+Next ctrl+Next)
shoot_screen 1024x768 1 plot-tab-1024.png max "${plot[@]}"
shoot_screen 1920x1080 1 plot-tab-1920.png max "${plot[@]}"
shoot_screen 1920x1080 2 plot-tab-scale2.png max "${plot[@]}"
shoot_screen 1024x768 1 frames-tab-small.png size:700x500 ctrl+Next ctrl+Next
shoot_screen 1920x1080 2 frames-tab-scale2.png ctrl+Next ctrl+Next
