#!/usr/bin/env python3
"""Prints every measured figure beside its target: scripts/figures.py [--markdown] RESULTS_FOLDER

The folder holds one JSON file per benchmark program, as Google Benchmark writes them with --benchmark_out. A figure
whose program has not run is left out; one whose benchmark failed or gave no value counts as missed."""

import json
import math
import re
import sys
from pathlib import Path

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def time(name, unit, kind="real_time"):
    return lambda results: results[name][kind] * SECONDS[results[name]["time_unit"]] / SECONDS[unit]


def value(name, key, scale=1.0):
    return lambda results: results[name][key] * scale


def ratio(numerator, denominator):
    return lambda results: numerator(results) / denominator(results)


def largest(name, *keys):
    return lambda results: max(results[name][key] for key in keys)


def least(*figures):
    return lambda results: min(figure(results) for figure in figures)


def most(*figures):
    return lambda results: max(figure(results) for figure in figures)


def total(*figures):
    return lambda results: sum(figure(results) for figure in figures)


MiB = 1 / (1 << 20)
REPLY_10 = time("RequestAndReply/pending:10", "us", "cpu_time")
REPLY_100000 = time("RequestAndReply/pending:100000", "us", "cpu_time")
FIND_FEW_LISTED = time("FindIntoAFullRegistry/listed:10", "us", "cpu_time")
FIND_MOST_LISTED = time("FindIntoAFullRegistry/listed:9990", "us", "cpu_time")
DISCOVERIES = [f"Discover/devices:{count}/sendSleepTime:{pace}" for count in (1000, 4000) for pace in (0, 1000)]
UPGRADES = ["UpgradeFiveDevices/burst:1", "UpgradeFiveDevices/burst:32"]
# The group backups beside the status monitor polling every 5 s, as by default, and with its polls kept out of them.
BACKUP_20 = "GroupBackup/devices:20/Period:5"
BACKUP_1000 = "GroupBackup/devices:1000/Period:5"
APART_20 = "GroupBackup/devices:20/Period:3600"
APART_1000 = "GroupBackup/devices:1000/Period:3600"
BACKUPS = [BACKUP_20, BACKUP_1000, APART_20, APART_1000]
# The registry's limit, beside the backup of 20 with the polls kept out.
APART_10000 = "GroupBackup/devices:10000/Period:3600"
# The registry's limit at the shipped settings, the monitor polling every device every 5 s.
BACKUP_10000 = "GroupBackup/devices:10000/Period:5"
POLLED_BACKUPS = [BACKUP_20, BACKUP_1000, BACKUP_10000]
LOGIN_AFTER_DISCOVERY = "LoginAfterDiscovery/devices:10000"
TREE_STALLS = ("select_stall_ms", "login_stall_ms", "sort_stall_ms", "rediscover_stall_ms")
SYSLOG_1000 = "SyslogBurst/threshold:1000/other_files:0"
SYSLOG_60000 = "SyslogBurst/threshold:60000/other_files:0"
SYSLOG_RUNS = [SYSLOG_1000, SYSLOG_60000]
SYSLOG_EMPTY_DAY = "SyslogBurst/threshold:100/other_files:0"
SYSLOG_FULL_DAY = "SyslogBurst/threshold:100/other_files:50000"
SYSLOG_DAY_RUNS = [SYSLOG_EMPTY_DAY, SYSLOG_FULL_DAY]
WRITES_EMPTY = "WriteFiles/files:0/repeats:5_median"
WRITES_FULL = "WriteFiles/files:100000/repeats:5_median"
FRAGMENTED_ONE = "SyslogFragmented/in_progress:1"
FRAGMENTED_MANY = "SyslogFragmented/in_progress:100"
FRAGMENTED_RUNS = [FRAGMENTED_ONE, FRAGMENTED_MANY]
BOUND_OFF = "SyslogBound/AutoSaveOff"
BOUND_FULL = "SyslogBound/FullFolder"
BOUND_LONG = "SyslogBound/LongFromManySenders"
BOUND_FOLDERS = [BOUND_FULL, BOUND_LONG]
BOUND_RUNS = [BOUND_OFF, *BOUND_FOLDERS]

# (program, figure, how it is read from its results, unit, comparison, target); comparison None: no target is set.
FIGURES = [
    ("protocol", "Request and reply, 10 other sessions pending", REPLY_10, "us", "<", 2),
    ("protocol", "Request and reply, 100,000 other sessions pending", REPLY_100000, "us", "<", 2),
    ("protocol", "Request and reply, 100,000 pending against 10 pending", ratio(REPLY_100000, REPLY_10), "x", "<=", 3),
    ("protocol", "CPU of 100 writes of 4 KiB files into an empty folder",
     time(WRITES_EMPTY, "ms", "cpu_time"), "ms", None, None),
    ("protocol", "The same into a folder of 100,000 files, against an empty one",
     ratio(time(WRITES_FULL, "ms", "cpu_time"), time(WRITES_EMPTY, "ms", "cpu_time")), "x", "<=", 1.5),
    ("protocol", "The first write of a run into that folder of 100,000 files",
     value(WRITES_FULL, "first_write_ms"), "ms", None, None),
    ("protocol", "A Find answered into a full registry, 10 listed", FIND_FEW_LISTED, "us", "<", 5),
    ("protocol", "A Find answered into a full registry, 9,990 listed", FIND_MOST_LISTED, "us", "<", 5),
    ("protocol", "A Find answered into a full registry, 9,990 listed against 10",
     ratio(FIND_MOST_LISTED, FIND_FEW_LISTED), "x", "<=", 2),

    ("transport", "Idle transport, share of a core", value("Idle", "percent_of_core"), "%", "<", 0.5),
    ("transport", "Round trips, pacing lifted",
     value("RoundTrips/PacingLifted", "items_per_second"), "/s", ">=", 50_000),
    ("transport", "Round trips at the default pace of one a millisecond",
     value("RoundTrips/DefaultPace", "items_per_second"), "/s", "<=", 1_000),
    ("transport", "Syslog frames lost of 200,000 at 100,000 a second", value("SyslogFlood", "lost"), "", "=", 0),
    ("transport", "Syslog messages kept of 10,000 beside 390,000 fragments a second",
     value("SyslogBesideJunkFragments", "kept"), "", "=", 10_000),

    ("station", "Window shown after start", time("StartAndIdle", "s"), "s", "<", 0.5),
    ("station", "Resident memory", value("StartAndIdle", "resident_MiB"), "MiB", "<", 200),
    ("station", "Idle program, share of a core", value("StartAndIdle", "idle_cpu_percent"), "%", "<", 0.5),
    ("station", "1,000 devices discovered, named and read, default pace", time(DISCOVERIES[0], "s"), "s", "<", 6),
    ("station", "1,000 devices discovered, sendSleepTime 1000", time(DISCOVERIES[1], "s"), "s", "<", 0.2),
    ("station", "4,000 devices against 1,000, default pace",
     ratio(time(DISCOVERIES[2], "s"), time(DISCOVERIES[0], "s")), "x", "<=", 5),
    ("station", "4,000 devices against 1,000, sendSleepTime 1000",
     ratio(time(DISCOVERIES[3], "s"), time(DISCOVERIES[1], "s")), "x", "<=", 5),
    ("station", "Longest stall in those four discoveries",
     most(*(value(name, "longest_stall_ms") for name in DISCOVERIES)), "ms", "<", 100),
    ("station", "Longest stall selecting, logging in, sorting, rediscovering 1,000",
     largest("WorkTheTree/1000", *TREE_STALLS), "ms", "<", 100),
    ("station", "Longest stall selecting, logging in, sorting, rediscovering 4,000",
     largest("WorkTheTree/4000", *TREE_STALLS), "ms", "<", 100),
    ("station", "8 MiB image to five devices at once, pacing lifted",
     value(UPGRADES[0], "bytes_per_second", MiB), "MiB/s", ">=", 5),
    ("station", "The same, the devices taking bursts of 32 blocks",
     value(UPGRADES[1], "bytes_per_second", MiB), "MiB/s", ">=", 5),
    ("station", "Longest stall in those two upgrades",
     most(*(value(name, "longest_stall_ms") for name in UPGRADES)), "ms", "<", 100),
    ("station", "Group backup of 20 devices, monitor polling every 5 s, time a device",
     value(BACKUP_20, "ms_per_device"), "ms", None, None),
    ("station", "The same of 1,000 devices", value(BACKUP_1000, "ms_per_device"), "ms", None, None),
    ("station", "A device of 1,000 against one of 20, monitor polling every 5 s",
     ratio(value(BACKUP_1000, "ms_per_device"), value(BACKUP_20, "ms_per_device")), "x", None, None),
    ("station", "Status polls a device during that backup of 1,000",
     value(BACKUP_1000, "polls_per_device"), "", None, None),
    ("station", "Keep-alive reads a device, that backup of 20",
     value(BACKUP_20, "keep_alives_per_device"), "", None, None),
    ("station", "Keep-alive reads a device, that backup of 1,000",
     value(BACKUP_1000, "keep_alives_per_device"), "", "<=", 2),
    ("station", "Group backup of 20 devices, monitor's polls kept out, time a device",
     value(APART_20, "ms_per_device"), "ms", None, None),
    ("station", "The same of 1,000 devices", value(APART_1000, "ms_per_device"), "ms", None, None),
    ("station", "A device of 1,000 against one of 20, monitor's polls kept out",
     ratio(value(APART_1000, "ms_per_device"), value(APART_20, "ms_per_device")), "x", "<=", 1.5),
    ("station", "Status polls during those two backups",
     total(*(value(name, "polls_per_device") for name in (APART_20, APART_1000))), "", "=", 0),
    ("station", "Keep-alive reads a device, that backup of 20",
     value(APART_20, "keep_alives_per_device"), "", None, None),
    ("station", "Keep-alive reads a device, that backup of 1,000",
     value(APART_1000, "keep_alives_per_device"), "", "<=", 2),
    ("station", "Backup files not equal to their device's, all four backups",
     total(*(value(name, "files_not_whole") for name in BACKUPS)), "", "=", 0),
    ("station", "Longest stall in those four backups",
     most(*(value(name, "longest_stall_ms") for name in BACKUPS)), "ms", "<", 100),
    ("station", "Group backup of 10,000 devices, monitor's polls kept out, time a device",
     value(APART_10000, "ms_per_device"), "ms", None, None),
    ("station", "A device of 10,000 against one of 20, monitor's polls kept out",
     ratio(value(APART_10000, "ms_per_device"), value(APART_20, "ms_per_device")), "x", "<=", 1.5),
    ("station", "Keep-alive reads a device, that backup of 10,000",
     value(APART_10000, "keep_alives_per_device"), "", None, None),
    ("station", "Keep-alive reads among all requests, that backup of 10,000",
     value(APART_10000, "keep_alive_share", 100), "%", "<=", 25),
    ("station", "Rows that read \"Timeout\", backups of 20 and 10,000 with the polls kept out",
     total(*(value(name, "timeout_rows") for name in (APART_20, APART_10000))), "", "=", 0),
    ("station", "Backup files not equal to their device's, that backup of 10,000",
     value(APART_10000, "files_not_whole"), "", "=", 0),
    ("station", "Longest stall in that backup of 10,000", value(APART_10000, "longest_stall_ms"), "ms", "<", 100),
    ("station", "Group backup of 10,000 devices, monitor polling every 5 s, time a device",
     value(BACKUP_10000, "ms_per_device"), "ms", None, None),
    ("station", "A device of 10,000 against one of 20, monitor polling every 5 s",
     ratio(value(BACKUP_10000, "ms_per_device"), value(BACKUP_20, "ms_per_device")), "x", "<=", 1.5),
    ("station", "Status polls a device during that backup of 10,000",
     value(BACKUP_10000, "polls_per_device"), "", None, None),
    ("station", "Keep-alive reads among all requests, that backup of 10,000",
     value(BACKUP_10000, "keep_alive_share", 100), "%", None, None),
    ("station", "Rows that read \"Timeout\", backups of 20 and 10,000 with the monitor polling",
     total(*(value(name, "timeout_rows") for name in (BACKUP_20, BACKUP_10000))), "", "=", 0),
    ("station", "Backup files not equal to their device's, that backup of 10,000",
     value(BACKUP_10000, "files_not_whole"), "", "=", 0),
    ("station", "Longest stall in that backup of 10,000", value(BACKUP_10000, "longest_stall_ms"), "ms", "<", 100),
    ("station", "Rows shown offline at once, devices answering, the backups with the monitor polling",
     most(*(value(name, "offline_rows_most") for name in POLLED_BACKUPS)), "", "=", 0),
    ("station", "The same, in the 5 minutes after each of those backups",
     most(*(value(name, "offline_rows_most_after") for name in POLLED_BACKUPS)), "", "=", 0),
    ("station", "\"Login all\" right after a discovery of 10,000: devices that take a login and were sent none",
     value(LOGIN_AFTER_DISCOVERY, "logins_not_sent"), "", "=", 0),
    ("station", "The same, from Discovery until the last login was sent",
     time(LOGIN_AFTER_DISCOVERY, "s"), "s", None, None),
    ("station", "Longest stall under a flood of 100,000 made-up devices",
     value("Flood", "longest_stall_ms"), "ms", "<", 100),
    ("station", "The flood sent and a real device polled after it", time("Flood", "s"), "s", "<", 30),

    ("hostpage", "Switching between the family 19 and 23 page trees", time("SwitchTrees", "ms"), "ms", "<", 20),
    ("hostpage", "Heap growth over 500 switches", value("SwitchTrees", "heap_growth_KiB"), "KiB", "<", 1024),
    ("hostpage", "One form post to 200 devices", time("PostTo200Devices", "s"), "s", "<", 3),

    ("monitor", "Syslog burst sent", value(SYSLOG_1000, "sent_per_second"), "/s", ">=", 99_000),
    ("monitor", "Syslog CPU per message, Threshold Num 1000", value(SYSLOG_1000, "cpu_us_each"), "us", "<", 20),
    ("monitor", "Syslog CPU per message, Threshold Num 60000", value(SYSLOG_60000, "cpu_us_each"), "us", "<", 20),
    ("monitor", "Syslog CPU per message, 60000 against 1000",
     ratio(value(SYSLOG_60000, "cpu_us_each"), value(SYSLOG_1000, "cpu_us_each")), "x", "<=", 1.5),
    ("monitor", "Syslog messages not archived in order, both runs",
     total(*(value(name, "not_archived_in_order") for name in SYSLOG_RUNS)), "", "=", 0),
    ("monitor", "Longest stall in both syslog runs",
     most(*(value(name, "longest_stall_ms") for name in SYSLOG_RUNS)), "ms", "<", 100),
    ("monitor", "Syslog CPU per message, Threshold Num 100", value(SYSLOG_EMPTY_DAY, "cpu_us_each"), "us", "<", 20),
    ("monitor", "The same into a day folder of 50,000 other files, against an empty one",
     ratio(value(SYSLOG_FULL_DAY, "cpu_us_each"), value(SYSLOG_EMPTY_DAY, "cpu_us_each")), "x", "<=", 1.5),
    ("monitor", "Syslog messages not archived in order, both runs at Threshold Num 100",
     total(*(value(name, "not_archived_in_order") for name in SYSLOG_DAY_RUNS)), "", "=", 0),
    ("monitor", "Longest stall in both runs at Threshold Num 100",
     most(*(value(name, "longest_stall_ms") for name in SYSLOG_DAY_RUNS)), "ms", "<", 100),
    ("monitor", "Syslog CPU per message of 4,000 bytes in three fragments, one in progress",
     value(FRAGMENTED_ONE, "cpu_us_each"), "us", None, None),
    ("monitor", "The same with 100 in progress, against one",
     ratio(value(FRAGMENTED_MANY, "cpu_us_each"), value(FRAGMENTED_ONE, "cpu_us_each")), "x", "<=", 1.5),
    ("monitor", "Such messages not listed, both runs",
     total(*(value(name, "not_listed") for name in FRAGMENTED_RUNS)), "", "=", 0),
    ("monitor", "Longest stall in both runs of such messages",
     most(*(value(name, "longest_stall_ms") for name in FRAGMENTED_RUNS)), "ms", "<", 100),
    ("monitor", "2,000,000 syslog messages at 20,000 a second, sent",
     least(*(value(name, "sent_per_second") for name in BOUND_RUNS)), "/s", ">=", 19_800),
    ("monitor", "Their highest resident memory, Auto Save off", value(BOUND_OFF, "peak_resident_MiB"), "MiB", "<", 300),
    ("monitor", "Their highest resident memory, archive folder full",
     value(BOUND_FULL, "peak_resident_MiB"), "MiB", "<", 300),
    ("monitor", "The same, 1,400-byte messages from 100,000 senders",
     value(BOUND_LONG, "peak_resident_MiB"), "MiB", "<", 300),
    ("monitor", "Growth once the syslog store is full, highest of the three runs",
     most(*(value(name, "growth_after_bound_MiB") for name in BOUND_RUNS)), "MiB", None, None),
    ("monitor", "Growth over the second 1,000,000 messages, all three runs",
     most(*(value(name, "growth_over_second_half_MiB") for name in BOUND_RUNS)), "MiB", "<", 4),
    ("monitor", "Syslog messages lost before the store, all three runs",
     total(*(value(name, "lost_before_the_store") for name in BOUND_RUNS)), "", "=", 0),
    ("monitor", "1,400-byte messages from 100,000 senders kept on the page",
     value(BOUND_LONG, "held"), "", None, None),
    ("monitor", "Newest messages kept but not on the page, all three runs",
     total(*(value(name, "newest_not_on_page") for name in BOUND_RUNS)), "", "=", 0),
    ("monitor", "The same not archived once the folder has room",
     total(*(value(name, "newest_not_archived") for name in BOUND_FOLDERS)), "", "=", 0),
    ("monitor", "Longest stall in the three runs of 2,000,000",
     most(*(value(name, "longest_stall_ms") for name in BOUND_RUNS)), "ms", "<", 100),
    ("monitor", "Longest stall while the archive catches up with what waited",
     most(*(value(name, "catching_up_stall_ms") for name in BOUND_FOLDERS)), "ms", "<", 100),
    ("monitor", "Sorting the syslog page by Messages, 1,400-byte messages: memory taken",
     value("SyslogSortByMessages", "growth_MiB"), "MiB", "<", 16),
    ("monitor", "The same sort's time", value("SyslogSortByMessages", "sort_s"), "s", None, None),
    ("monitor", "Its rows out of order", value("SyslogSortByMessages", "out_of_order"), "", "=", 0),
    ("monitor", "Polling 1,000 devices every 5 s, share of a core",
     value("Polling/percent_silent:0", "percent_of_core"), "%", "<", 5),
    ("monitor", "The same with half of them silent",
     value("Polling/percent_silent:50", "percent_of_core"), "%", "<", 5),
    ("monitor", "Devices shown Offline, none silent", value("Polling/percent_silent:0", "offline"), "", "=", 0),
    ("monitor", "Devices shown Offline, half silent", value("Polling/percent_silent:50", "offline"), "", "=", 500),

    ("wizards", "Moving 1,000 devices between the lists", time("MoveAllDevices", "ms"), "ms", "<", 100),
    ("wizards", "Planning the addresses of 1,000 devices", time("PlanAddresses", "ms"), "ms", "<", 100),
    ("wizards", "Apply judging that plan again", time("JudgePlanAtApply/taken:0", "ms"), "ms", "<", 100),
    ("wizards", "Apply refusing it, an address taken meanwhile", time("JudgePlanAtApply/taken:1", "ms"), "ms", "<", 100),
    ("wizards", "Sorting 1,000 selected devices", time("SortHighlightedDevices", "ms"), "ms", None, None),
    ("wizards", "Checking a 32 MiB firmware image at a device's turn", time("CheckImage/MiB:32", "ms"), "ms", "<", 100),

    ("pages", "8,000 MAC entries fill their page", time("ShowMacTable/AsRead", "ms"), "ms", "<", 100),
    ("pages", "The same, sorted by address", time("ShowMacTable/Sorted", "ms"), "ms", "<", 100),
    ("pages", "4,094 VLANs fill the VLAN table",
     time("ShowAllVlans<TModuleVlanTable, Intp::MaxVid>", "ms"), "ms", "<", 100),
    ("pages", "4,094 VLANs fill the port VLAN page of 28 ports",
     time("ShowAllVlans<TModuleVlan8021qPort, PortCount>", "ms"), "ms", "<", 100),

    ("rebuild", "Rebuild after editing one page", time("RebuildAfterEditingOnePage", "s"), "s", "<", 15),
]

COMPARISONS = {"<": float.__lt__, "<=": float.__le__, ">=": float.__ge__, "=": float.__eq__}


class Missing(Exception):
    """A figure's benchmark has not given its value."""


class Results(dict):
    """One program's benchmarks by short name. Reading a failed or absent one raises Missing."""

    def __getitem__(self, name):
        entry = self.get(name)
        if entry is None:
            raise Missing("no result")
        if entry.get("error_occurred"):
            raise Missing("failed: " + entry.get("error_message", ""))
        return entry


def short_name(name):
    """The benchmark's name without the run options that Google Benchmark appends."""
    return "/".join(part for part in name.split("/")
                    if not re.fullmatch(r"iterations:\d+|real_time|manual_time|process_time", part))


def read_results(folder):
    """Returns, for each program that has run, its benchmarks by short name."""
    programs = {}
    for file in sorted(Path(folder).glob("*.json")):
        try:
            entries = json.loads(file.read_text()).get("benchmarks", [])
        except ValueError:
            entries = []  # a program that crashed leaves its file unfinished
        programs[file.stem] = Results((short_name(entry["name"]), entry) for entry in entries)
    return programs


def number(amount):
    if amount == 0 or math.isinf(amount) or math.isnan(amount):
        return f"{amount:g}"
    if abs(amount) >= 1000:
        return f"{amount:,.0f}"
    return f"{amount:.{max(0, 2 - math.floor(math.log10(abs(amount))))}f}"


def with_unit(amount, unit):
    return f"{number(amount)} {unit}".strip()


def row(results, read, unit, comparison, target):
    """Returns the measured text and the verdict."""
    try:
        measured = float(read(results))
    except Missing as missing:
        return str(missing), "missed"
    except (KeyError, ZeroDivisionError):
        return "no result", "missed"
    if comparison is None:
        return with_unit(measured, unit), ""
    return with_unit(measured, unit), "met" if COMPARISONS[comparison](measured, float(target)) else "missed"


def main():
    markdown = "--markdown" in sys.argv
    programs = read_results(sys.argv[-1])
    heading = ("Figure", "Measured", "Target", "Result")
    lines = []
    for program, figure, read, unit, comparison, target in FIGURES:
        if program in programs:
            measured, verdict = row(programs[program], read, unit, comparison, target)
            goal = f"{comparison} {target:,} {unit}".strip() if comparison else "none set"
            lines.append((figure, measured, goal, verdict))
    if not lines:
        return
    if markdown:
        for line in [heading, ("---", "---:", "---:", "---")] + lines:
            print("| " + " | ".join(line) + " |")
        return
    widths = [max(len(line[column]) for line in [heading] + lines) for column in range(3)]
    print()
    for line in [heading, tuple("-" * width for width in widths) + ("",)] + lines:
        texts = [line[0].ljust(widths[0]), line[1].rjust(widths[1]), line[2].rjust(widths[2]), line[3]]
        print("  ".join(texts).rstrip())
    missed = sum(line[3] == "missed" for line in lines)
    print(f"\n{len(lines) - missed} met, {missed} missed")


if __name__ == "__main__":
    main()
