# The teaching figure: comparisons per character scanned against the pattern
# length, on Russian prose and on the periodic worst case. Called by
# `./dev.sh figures` with data (figure_counts' output), output and machine set.
set terminal svg size 960,430 dynamic font "DejaVu Sans,13" background "white"
set output output
set multiplot layout 1,2 title "Comparisons per character scanned (".machine.")" font ",14"
set key top right box opaque
set xlabel "pattern length m (characters)"
set ylabel "comparisons per character scanned"
set xrange [2:64]
set xtics 8
set grid ytics lc rgb "#dddddd"
set style line 1 lw 2.5 lc rgb "#d62728"
set style line 2 lw 2.5 lc rgb "#1f77b4"
set style line 3 lw 2.5 lc rgb "#2ca02c" dt 2

set title "1 MiB of Russian prose (fortunes-ru, Windows-1251),\n20 patterns from later text per length"
set yrange [0:1.3]
set key at graph 0.97, graph 0.72
plot data index 0 using 1:2 with lines ls 1 title "simple search", \
     "" index 0 using 1:3 with lines ls 2 title "Boyer–Moore (Horspool)", \
     "" index 0 using 1:4 with lines ls 3 title "Knuth–Morris–Pratt"

set title "periodic worst case:\na^{100000} b against a^{m−1} b"
set yrange [0:70]
set key default
set key top left box opaque
plot data index 1 using 1:2 with lines ls 1 title "simple search", \
     "" index 1 using 1:3 with lines ls 2 title "Boyer–Moore (Horspool)", \
     "" index 1 using 1:4 with lines ls 3 title "Knuth–Morris–Pratt"
unset multiplot
