#!/usr/bin/env python3
"""Records level 1 played by the autopilot (seed 1) through its boss's coin rain and checks the mix:
no sample reaches full scale, the loudest moment is really loud (the limiter holds a true rain, not a
quiet run), and the two channels differ (sounds are placed left and right)."""
import array
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

FULL_SCALE = 32767


def main() -> int:
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "lvl1.wav"
        run = subprocess.run([game, "--headless", "--scene", "LVL1", "--autoplay", "--seed", "1",
                              "--frames", "6000", "--data-dir", str(Path(tmp) / "data"),
                              "--record-audio", str(wav)], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stderr)
            return 1
        with wave.open(str(wav)) as w:
            channels, rate = w.getnchannels(), w.getframerate()
            samples = array.array("h", w.readframes(w.getnframes()))
    if channels != 2:
        print(f"expected a stereo recording, got {channels} channel(s)")
        return 1
    if sys.byteorder == "big":
        samples.byteswap()
    clipped = sum(1 for v in samples if v >= FULL_SCALE or v <= -FULL_SCALE)
    second = 2 * rate
    loudest = max(max(max(samples[i:i + second]), -min(samples[i:i + second]))
                  for i in range(0, len(samples) - second + 1, second))
    left, right = samples[0::2], samples[1::2]
    step = 7
    apart = sum(1 for i in range(0, len(left), step) if abs(left[i] - right[i]) > FULL_SCALE // 100)
    apart_share = apart / (len(left) / step)
    print(f"{len(left) / rate:.1f} s, {clipped} clipped samples, loudest second peaks at "
          f"{loudest / FULL_SCALE:.3f} of full scale, channels apart in {100 * apart_share:.1f}% of frames")
    ok = True
    if clipped:
        print("FAIL: samples reach full scale")
        ok = False
    if loudest < 0.85 * FULL_SCALE:
        print("FAIL: the run never gets loud; the coin rain is not in the recording")
        ok = False
    if apart_share < 0.01:
        print("FAIL: the two channels carry the same sound")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
