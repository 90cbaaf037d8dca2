#!/usr/bin/env bash
# The main job. The user interface is not built yet: this runs what exists,
# a tavset round trip on a relocated settings store, and checks the substitute
# recorder's demo scenario.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/setup.sh
scripts/build.sh build/demo -DVELOX_BUILD_TESTS=OFF
tavset=build/demo/tools/tavset/tavset
echo "veloxui is not built yet; running a tavset round trip on build/demo/root"
"$tavset" set Camera.Menu.DeviceLog ON
"$tavset" get Camera.Menu.DeviceLog
"$tavset" show 'Camera.*'
"$tavset" del Camera.Menu.DeviceLog
"$tavset" show 'Camera.*'
"$tavset" reset
"$tavset" show '*'

sim=build/demo/sim/velox-sim
echo "velox-sim: checking the demo scenario sim/scenarios/home_tour.scn"
"$sim" check sim/scenarios/home_tour.scn
