#!/bin/bash
# Installs the Debian packages that building and testing need, only when some are missing.
set -euo pipefail

PKGS="build-essential cmake qtdeclarative5-dev qttools5-dev qml-module-qtquick-controls
qml-module-qtquick-dialogs qml-module-qttest zlib1g-dev xvfb xauth
python3 unzip libxml2-utils clang-14 libclang-rt-14-dev clang-format-14
fonts-dejavu-core fonts-noto-cjk xdotool poppler-utils"

missing=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $PKGS 2>&1 | grep -v '^ii ' || true)
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $PKGS
fi
