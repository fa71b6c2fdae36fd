#!/usr/bin/env bash
# Makes sure the Debian 12 packages that build and test Orvane are installed
# (clang and its libFuzzer runtime for the fuzz targets; clang-format 14 for
# the check of the tree's formatting; Xvfb, openbox and the xcb library for
# the window tests on a real X server; gpsbabel for the tests of the GPS files
# against it), and a locale whose decimal mark is a
# comma, so the tests see that files never follow the user's number format.
# As root it installs what is missing with apt-get and generates the locale;
# otherwise it names what is missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core xauth xvfb openbox libxcb1-dev clang-14 libclang-rt-14-dev
          clang-format-14 locales gpsbabel)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

comma_locale="de_DE.UTF-8"
if ! locale -a 2>/dev/null | grep -ix 'de_DE\.utf-\?8' >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Generating the locale $comma_locale"
    sed -i "s/^# *\($comma_locale UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$comma_locale UTF-8" /etc/locale.gen || echo "$comma_locale UTF-8" >>/etc/locale.gen
    locale-gen
  else
    echo "Missing locale: $comma_locale" >&2
    echo "Generate it with: sudo sed -i 's/^# *$comma_locale/$comma_locale/' /etc/locale.gen && sudo locale-gen" >&2
    exit 1
  fi
fi
