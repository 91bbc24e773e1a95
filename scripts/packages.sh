# Sourced by ./run and ./check: installs what is missing from Debian 12's packages.

KOB_PACKAGES=(
    g++ cmake ninja-build ccache mold pkg-config
    qt6-base-dev libqt6sql6-psql qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-liberation
    libsqlcipher-dev libssl-dev libxlsxwriter-dev libpq-dev postgresql-15
)

# install_packages [FURTHER_PACKAGE...]
install_packages() {
    local package missing=() as_root=()
    for package in "${KOB_PACKAGES[@]}" "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || as_root=(sudo)
    local log
    log=$(mktemp --tmpdir kob-install.XXXXXX.log)
    echo "Installing ${missing[*]}"
    if ! {
        "${as_root[@]}" apt-get update &&
            "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    } >"$log" 2>&1; then
        echo "The packages could not be installed; see $log" >&2
        return 1
    fi
    rm -f "$log"
}
