#!/usr/bin/env python3
"""Turns the figures of bench/run.sh into a table and a JSON file.

Input: one line per figure and run, "bench<TAB>run<TAB>key<TAB>value", and one line per run
with its status (ok, skipped, broken). Each figure is summarised by its median, min and max
over the runs; a figure with a target says whether its median meets it (for "never forced"
the largest value counts). The exit status is 1 when a benchmark broke, else 0: targets never
decide it.
"""

import argparse
import datetime
import json
import os
import platform
import statistics
import sys

# key: (what, unit, target (op, value) or None, judged on)
FIGURES = {
    "stall_ms": ("longest event-loop stall, client flooding, window painting", "ms", ("<=", 16), "median"),
    "stall_ref_ms": ("  same, bare QProcess reader + bare pane (reference)", "ms", None, "median"),
    "stall_ratio": ("  program / reference", "ratio", None, "median"),
    "stall_paints": ("  paints of the pane during the flood", "count", None, "median"),
    "latency_p50_ms": ("line written -> painted, 1,000 lines/s, p50", "ms", ("<=", 2), "median"),
    "latency_p99_ms": ("line written -> painted, 1,000 lines/s, p99", "ms", ("<=", 17), "median"),
    "latency_ref_p50_ms": ("  p50, bare reader + bare pane (reference)", "ms", None, "median"),
    "latency_ref_p99_ms": ("  p99, bare reader + bare pane (reference)", "ms", None, "median"),
    "latency_p50_ratio": ("  p50 program / reference", "ratio", None, "median"),
    "latency_p99_ratio": ("  p99 program / reference", "ratio", None, "median"),
    "latency_max_ms": ("  largest", "ms", None, "median"),
    "latency_ref_max_ms": ("  largest, reference", "ms", None, "median"),
    "latency_unpainted_lines": ("  lines never on a painted page (cleared first)", "lines", None, "median"),
    "latency_ref_unpainted_lines": ("  same, reference", "lines", None, "median"),
    "ingest_ratio": ("ingest throughput / bare QProcess reader", "ratio", (">=", 0.5), "median"),
    "ingest_mbps": ("  program (window shown)", "MB/s", None, "median"),
    "ingest_ref_mbps": ("  bare QProcess reader (reference)", "MB/s", None, "median"),
    "ingest_paints_per_mb": ("  paints of the pane per MB", "1/MB", None, "median"),
    "ingest_hidden_ratio": ("  window minimised (pane not painted) / reference", "ratio", None, "median"),
    "ingest_hidden_mbps": ("  window minimised (pane not painted)", "MB/s", None, "median"),
    "ingest_hidden_paints": ("  paints while minimised", "count", None, "max"),
    "paint_ratio": ("one paint, 1,000,005 lines logged / 15 lines", "ratio", ("<=", 1.5), "median"),
    "paint_small_us": ("  one paint, 15 lines", "us", None, "median"),
    "paint_big_us": ("  one paint, 1,000,005 lines", "us", None, "median"),
    "memory_growth_mb": ("resident memory after 1 GB minus after 1 MB", "MB", ("<=", 20), "median"),
    "memory_first_mb": ("  resident after 1 MB", "MB", None, "median"),
    "memory_all_mb": ("  resident after 1 GB", "MB", None, "median"),
    "idle_cpu_percent": ("CPU in 10 s, 10 idle connections", "% core", ("<=", 0.1), "median"),
    "idle_wakeups_per_s": ("  context switches of the program", "1/s", None, "median"),
    "startup_ratio": ("start to first painted frame / bare QMainWindow", "ratio", ("<=", 1.5), "median"),
    "startup_ms": ("  program", "ms", None, "median"),
    "startup_ref_ms": ("  bare QMainWindow (reference)", "ms", None, "median"),
    "startup_to_main_ms": ("  program: spawn -> main()", "ms", None, "median"),
    "startup_qapp_ms": ("  program: main() -> QApplication made", "ms", None, "median"),
    "startup_init_ms": ("  program: QApplication -> InitInstance done", "ms", None, "median"),
    "startup_paint_ms": ("  program: InitInstance done -> first paint", "ms", None, "median"),
    "startup_ref_to_main_ms": ("  bare: spawn -> main()", "ms", None, "median"),
    "startup_ref_qapp_ms": ("  bare: main() -> QApplication made", "ms", None, "median"),
    "startup_ref_init_ms": ("  bare: QApplication -> window shown", "ms", None, "median"),
    "startup_ref_paint_ms": ("  bare: shown -> first paint", "ms", None, "median"),
    "startup_language_ratio": ("start to first painted frame, German / English", "ratio", ("<=", 1.05), "median"),
    "startup_german_ms": ("  German: the program's translation and Qt's loaded", "ms", None, "median"),
    "startup_english_ms": ("  English: none loaded (reference)", "ms", None, "median"),
    "exit_ms": ("end of program, 10 clients ignoring SIGTERM", "ms", ("<=", 1500), "median"),
    "exit_clients_left": ("  clients still running after the end", "count", ("<=", 0), "max"),
    "exit_status": ("  the program's exit status", "", None, "max"),
    "open_p50_ms": ("Open to client started, p50", "ms", ("<=", 10), "median"),
    "open_ref_p50_ms": ("  bare QProcess start, p50 (reference)", "ms", None, "median"),
    "open_ratio": ("  program / reference", "ratio", None, "median"),
    "stop_ms": ("stop of openvpn with explicit-exit-notify 3", "ms", ("<=", 600), "median"),
    "stop_forced": ("  forced with SIGKILL (any run)", "0/1", ("<=", 0), "max"),
    "stop_terminate_requests": ("  SIGTERMs sent", "count", None, "median"),
    "connect_ratio": ("Open to Connected, openvpn on loopback / openvpn alone", "ratio", ("<=", 1.1), "median"),
    "connect_ms": ("  program: Open to the Connected state", "ms", None, "median"),
    "connect_ref_ms": ("  openvpn alone: start to its connected line (reference)", "ms", None, "median"),
    "helper_connect_ratio": ("Open to Connected, through the root helper / openvpn run directly", "ratio", ("<=", 1.1), "median"),
    "helper_connect_ms": ("  program: through the root helper (without pkexec's polkit check)", "ms", None, "median"),
    "helper_connect_ref_ms": ("  program: openvpn run directly as root (reference)", "ms", None, "median"),
    "wake_p50_ms": ("wake from sleep -> Connected, local server started anew, p50", "ms", ("<=", 3000), "median"),
    "wake_max_ms": ("  largest", "ms", None, "median"),
    "wake_ref_ms": ("  without the wake's restart: the client's own ping-restart 60 (reference)", "ms", None, "median"),
    "wake_ratio": ("  with the restart / without", "ratio", None, "median"),
    "connected_idle_cpu_percent": ("CPU in 10 s, 10 connected connections", "% core", ("<=", 0.1), "median"),
    "connected_idle_wakeups_per_s": ("  context switches of the program", "1/s", None, "median"),
    "connected_idle_changes_per_s": ("  state changes (byte counts), all connections", "1/s", None, "median"),
    "connected_idle_new_texts_per_s": ("  of which changed the status text", "1/s", None, "median"),
    "connected_hidden_cpu_percent": ("CPU in 10 s, the same, window hidden in the tray", "% core", ("<=", 0.1), "median"),
    "connected_hidden_wakeups_per_s": ("  context switches of the program", "1/s", None, "median"),
    "connected_hidden_changes_per_s": ("  state changes (byte counts), all connections", "1/s", None, "median"),
    "connected_hidden_new_texts_per_s": ("  of which changed the status text", "1/s", None, "median"),
    "state_paint_p50_ms": ("state change written -> status line painted, 100/s, p50", "ms", None, "median"),
    "state_paint_p99_ms": ("state change written -> status line painted, 100/s, p99", "ms", ("<=", 20), "median"),
    "state_paint_max_ms": ("  largest", "ms", None, "median"),
    "state_paint_changed_p99_ms": ("  p99 from the state's change in the program", "ms", None, "median"),
    "state_paint_shared": ("  changes painted by a later change's paint", "count", None, "median"),
    "signin_prompt_p50_ms": ("sign-in question written -> dialog painted, p50", "ms", None, "median"),
    "signin_prompt_p99_ms": ("sign-in question written -> dialog painted, p99", "ms", ("<=", 50), "median"),
    "signin_prompt_max_ms": ("  largest", "ms", None, "median"),
    "config_check_p99_ms": ("root helper: read, check and write a 100 KB configuration, p99", "ms", ("<=", 5), "median"),
    "config_check_p50_ms": ("  p50", "ms", None, "median"),
    "config_check_max_ms": ("  largest", "ms", None, "median"),
    "config_check_cpu_p99_ms": ("  p99 of the thread's CPU time (without the machine's other load)", "ms", None, "median"),
    "config_check_kb": ("  configuration read, certificates inline", "KB", None, "median"),
    "config_check_written_kb": ("  configuration written for the client", "KB", None, "median"),
    "dns_apply_p99_ms": ("root helper: new DNS values told -> their servers atop /etc/resolv.conf, p99", "ms", ("<=", 200), "median"),
    "dns_apply_p50_ms": ("  p50", "ms", None, "median"),
    "dns_apply_max_ms": ("  largest", "ms", None, "median"),
    "dns_apply_runs": ("  repetitions", "count", None, "median"),
    "dns_kept_p99_ms": ("root helper: /etc/resolv.conf written anew -> tunnel's DNS atop it again, p99", "ms", ("<=", 200), "median"),
    "dns_kept_p50_ms": ("  p50", "ms", None, "median"),
    "dns_kept_max_ms": ("  largest", "ms", None, "median"),
    "dns_kept_runs": ("  repetitions", "count", None, "median"),
    "pane_lines_kept": ("message pane: lines kept in the log", "count", None, "median"),
    "pane_scroll_p99_ms": ("  Page Up/Down, Home/End and the paint, p99", "ms", ("<=", 16), "median"),
    "pane_scroll_p50_ms": ("    p50", "ms", None, "median"),
    "pane_scroll_max_ms": ("    largest", "ms", None, "median"),
    "pane_select_all_p99_ms": ("  Select All and the paint, p99", "ms", ("<=", 16), "median"),
    "pane_select_all_p50_ms": ("    p50", "ms", None, "median"),
    "pane_select_all_max_ms": ("    largest", "ms", None, "median"),
    "pane_find_typed_p99_ms": ("  find, 1 line in 100: the text typed, its first step and the paint, p99", "ms", ("<=", 16), "median"),
    "pane_find_typed_p50_ms": ("    p50", "ms", None, "median"),
    "pane_find_typed_max_ms": ("    largest", "ms", None, "median"),
    "pane_find_stall_ms": ("  find: longest event-loop stall until every match is counted", "ms", ("<=", 16), "median"),
    "pane_find_total_ms": ("  find: typed to every match counted", "ms", None, "median"),
    "pane_find_next_p99_ms": ("  Find Next and the paint, p99", "ms", ("<=", 16), "median"),
    "pane_find_next_p50_ms": ("    p50", "ms", None, "median"),
    "pane_find_next_max_ms": ("    largest", "ms", None, "median"),
    "pane_copy_mb": ("  Copy of everything kept: characters", "M", None, "median"),
    "pane_copy_ms": ("  Copy of everything kept", "ms", ("<=", 100), "median"),
    "pane_copy_max_ms": ("    largest", "ms", None, "median"),
    "pane_memory_plain_mb": ("  resident memory, lines kept, nothing selected or found", "MB", None, "median"),
    "pane_memory_reading_mb": ("  resident memory, scrolled back, all selected, every match marked", "MB", None, "median"),
    "pane_memory_ratio": ("  reading / plain", "ratio", ("<=", 1.1), "median"),
    "pane_flood_stall_ms": ("longest event-loop stall, client flooding, all selected, find on", "ms", ("<=", 16), "median"),
    "pane_flood_matches_kept": ("  matches kept at the end", "count", None, "median"),
    "pane_flood_lines_kept": ("  lines kept at the end", "count", None, "median"),
    "list_import_ms": ("import of 500 configurations with their files through ConnectionStore", "ms", ("<=", 2000), "median"),
    "list_import_max_ms": ("  largest", "ms", None, "median"),
    "list_import_per_entry_ms": ("  per configuration", "ms", None, "median"),
    "list_import_files": ("  files copied", "count", None, "median"),
    "list_search_p99_ms": ("a key typed into the search, 2,000 entries, to the list painted, p99", "ms", ("<=", 16), "median"),
    "list_search_p50_ms": ("  p50", "ms", None, "median"),
    "list_search_max_ms": ("  largest", "ms", None, "median"),
    "list_search_narrow_p99_ms": ("  a letter added, p99", "ms", None, "median"),
    "list_search_widen_p99_ms": ("  Backspace, p99", "ms", None, "median"),
    "list_search_entries": ("  entries", "count", None, "median"),
    "list_startup_ratio": ("start to the list's first frame, 2,000 entries / an empty list", "ratio", ("<=", 1.1), "median"),
    "list_startup_ms": ("  2,000 entries", "ms", None, "median"),
    "list_startup_empty_ms": ("  an empty list (reference)", "ms", None, "median"),
    "list_startup_entries": ("  entries", "count", None, "median"),
}


def fmt(value):
    if value is None:
        return "-"
    if abs(value) >= 100:
        return f"{value:.0f}"
    if abs(value) >= 10:
        return f"{value:.1f}"
    if abs(value) >= 1:
        return f"{value:.2f}"
    return f"{value:.3g}"


def usable_cpus():
    """The CPUs this run may use (taskset, a container's cpuset), not all the machine has."""
    return len(os.sched_getaffinity(0))


def cpus_line():
    usable, machine = usable_cpus(), os.cpu_count()
    return f"{usable} CPUs" if usable == machine else f"{usable} CPUs of the machine's {machine}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--raw", required=True)
    parser.add_argument("--status", required=True)
    parser.add_argument("--json", required=True)
    parser.add_argument("--platform", default="")
    parser.add_argument("--reps", type=int, default=0)
    parser.add_argument("--quick", type=int, default=0)
    args = parser.parse_args()

    runs = {}
    with open(args.raw) as raw:
        for line in raw:
            bench, rep, key, value = line.rstrip("\n").split("\t")
            runs.setdefault(key, {"bench": bench, "values": []})["values"].append(float(value))
    status = {}
    with open(args.status) as lines:
        for line in lines:
            bench, rep, state = line.rstrip("\n").split("\t")
            status.setdefault(bench, []).append(state)

    figures = {}
    for key, entry in runs.items():
        values = entry["values"]
        what, unit, target, judged = FIGURES.get(key, (key, "", None, "median"))
        summary = {
            "benchmark": entry["bench"],
            "what": what.strip(),
            "unit": unit,
            "median": statistics.median(values),
            "min": min(values),
            "max": max(values),
            "runs": values,
        }
        if target:
            op, limit = target
            judged_value = summary[judged]
            summary["target"] = f"{op} {limit}"
            summary["met"] = judged_value <= limit if op == "<=" else judged_value >= limit
        figures[key] = summary

    benchmarks = {}
    for bench, states in status.items():
        state = "broken" if "broken" in states else ("skipped" if "skipped" in states else "ok")
        benchmarks[bench] = {"status": state, "runs": len(states), "broken_runs": states.count("broken")}

    result = {
        "date": datetime.datetime.now().astimezone().isoformat(timespec="seconds"),
        "machine": {"host": platform.node(), "system": platform.platform(), "cpus": usable_cpus(),
                    "machine_cpus": os.cpu_count()},
        "painting": args.platform,
        "repetitions": args.reps,
        "quick": bool(args.quick),
        "benchmarks": benchmarks,
        "figures": figures,
    }
    os.makedirs(os.path.dirname(os.path.abspath(args.json)), exist_ok=True)
    with open(args.json, "w") as out:
        json.dump(result, out, indent=2)
        out.write("\n")

    # The table, in the order above; figures of unknown keys follow.
    keys = [k for k in FIGURES if k in figures] + sorted(k for k in figures if k not in FIGURES)
    rows = [("figure", "unit", "median", "min", "max", "target", "met")]
    for key in keys:
        f = figures[key]
        met = "" if "met" not in f else ("yes" if f["met"] else "NO")
        rows.append((FIGURES.get(key, (key,))[0], f["unit"], fmt(f["median"]), fmt(f["min"]),
                     fmt(f["max"]), f.get("target", ""), met))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    print()
    print(f"Varnholt benchmarks: {args.reps} run(s) each"
          f"{' (quick: smaller sizes than the figures name)' if args.quick else ''}; "
          f"painting on {args.platform}; {cpus_line()}")
    for i, row in enumerate(rows):
        cells = [row[0].ljust(widths[0]), row[1].ljust(widths[1])]
        cells += [row[c].rjust(widths[c]) for c in (2, 3, 4)]
        cells += [row[5].ljust(widths[5]), row[6]]
        print("| " + " | ".join(cells) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for bench, info in benchmarks.items():
        if info["status"] != "ok":
            print(f"{bench}: {info['status']}" +
                  (f" ({info['broken_runs']} of {info['runs']} runs)" if info["status"] == "broken" else ""))
    print(f"\nwritten to {args.json}")
    return 1 if any(b["status"] == "broken" for b in benchmarks.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
