#!/bin/sh
# Installs what the editor, the simulator and the tests need on Debian 12.
# Skips apt-get when every package is already there.
set -eu
# locales: the sources localedef needs for the comma-decimal number test;
# python3-minimal: the layout generators, checked by tests;
# fonts-liberation, fonts-dejavu-core and fonts-droid-fallback: the fonts the windows
# draw with (the last the Chinese text), which the package declares as well;
# desktop-file-utils and dpkg-dev: the install and package checks;
# xvfb, openbox, icewm, fluxbox and x11-utils: the window tests under window
# managers that stack, focus and list windows each their own way;
# libxcb-xtest0-dev: their clicks on the screen, which the manager sees first;
# libxcb-xfixes0-dev: the cursor the manager shows while it moves a window;
# libxcb-xinput-dev: the keys and buttons pressed anywhere on the screen, which
# give the stacking keeper its turns;
# weston, xwayland and qt6-wayland: the start on a Wayland desktop, where Qt
# would choose Wayland and the program asks for X through XWayland.
PACKAGES="cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libhidapi-dev libudev-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-droid-fallback iproute2 util-linux locales python3-minimal
  desktop-file-utils dpkg-dev xvfb openbox icewm fluxbox x11-utils libxcb-xtest0-dev
  libxcb-xfixes0-dev libxcb-xinput-dev weston xwayland qt6-wayland"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
