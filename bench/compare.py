#!/usr/bin/python3
"""Two commands as whole processes, side by side: the CPU time (user and
system, of the command and everything it starts) of each run, the two run in
turn after one warm-up pair, and the median of the ratios of the pairs. CPU
time rather than the clock: on a machine that is busy with other work the
clock counts the waiting too. Each command is a line for /bin/sh, started
with exec so that the shell costs both sides alike.

  compare.py RUNS WORK GOAL COMMAND REFERENCE   prints one row
  compare.py --heading                         prints the heading
  compare.py --peak COMMAND                    prints the peak resident memory in kB
"""
import os
import resource
import statistics
import subprocess
import sys

ROW = "{:<52} {:>10} {:>10} {:>8} {:>6}"


def cpu_micros(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(["/bin/sh", "-c", "exec " + command], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1e6


def peak_kilobytes(command):
    child = subprocess.Popen(["/bin/sh", "-c", "exec " + command], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss


def main(arguments):
    if arguments[:1] == ["--heading"]:
        print(ROW.format("work", "em5 ms", "ref. ms", "ratio", "goal"))
        return
    if arguments[:1] == ["--peak"]:
        print(peak_kilobytes(arguments[1]))
        return
    runs, work, goal, command, reference = int(arguments[0]), arguments[1], arguments[2], arguments[3], arguments[4]
    cpu_micros(command)
    cpu_micros(reference)
    mine, theirs, ratios = [], [], []
    for _ in range(runs):
        a = cpu_micros(command)
        b = cpu_micros(reference)
        mine.append(a)
        theirs.append(b)
        ratios.append(a / b if b > 0 else float("inf"))
    print(ROW.format(work, "{:.1f}".format(statistics.median(mine) / 1000),
                     "{:.1f}".format(statistics.median(theirs) / 1000), "{:.2f}x".format(statistics.median(ratios)),
                     goal))


if __name__ == "__main__":
    main(sys.argv[1:])
