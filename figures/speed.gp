# The speed figures, from the benchmark's two tables: each counted method
# beside its uncounted peer on every ordinary input, and the worst-case times
# against m. Called by `./dev.sh figures` with speed and worst (the tables as
# data), the two outputs and machine set.
set terminal svg size 960,460 dynamic font "DejaVu Sans,13" background "white"
set datafile separator "\t"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 noborder
set boxwidth 0.9
set grid ytics lc rgb "#dddddd"
set key top left noenhanced font ",11" samplen 2
set ylabel "ns per byte of text (log scale; less is faster)"
set xtics rotate by -40 font ",11" nomirror noenhanced
set logscale y
set yrange [0.1:150]

set output speed_output
set multiplot layout 1,3 title "Each counted method beside its uncounted peer (".machine.")" font ",14"
array methods[3] = ["SimpleSearch", "BoyerMooreSearch", "KmpSearch"]
array peers[3] = ["std::search", "horspool searcher", "plain KMP"]
set lmargin 9
do for [i = 1:3] {
    set title methods[i] noenhanced
    plot speed index (i - 1) using 2:xtic(1) lc rgb "#1f77b4" title "counted", \
         "" index (i - 1) using 3 lc rgb "#aaaaaa" title peers[i]
}
unset multiplot

set terminal svg size 960,620 dynamic font "DejaVu Sans,13" background "white"
set output worst_output
unset lmargin
set style data linespoints
set xtics norotate font ",12" mirror enhanced
set logscale xy
set format x "10^{%L}"
set xrange [700:700000]
set yrange [0.005:20000]
set ytics ("0.01" 0.01, "0.1" 0.1, "1" 1, "10" 10, "100" 100)
set ylabel "ms per search"
set xlabel "pattern length m, text n = 1,000,000"
set key top left font ",11" horizontal maxcols 2 samplen 2
set multiplot layout 2,2 title "Periodic worst cases: time against m, log axes (".machine.")" font ",14"
# The four cases, in the order and words of the benchmark's table.
array cases[4] = ["found a^n b / a^(m-1) b", "found a^(n-m) b a^(m-1) / b a^(m-1)", \
                  "absent a^n / a^(m-1) b", "absent a^n / b a^(m-1)"]
row(c, method) = strcol(1) eq c && strcol(2) eq method ? $3 : NaN
do for [i = 1:4] {
    c = cases[i]
    set title sprintf("%s", c) font ",12" noenhanced
    plot worst using (row(c, "SimpleSearch")):4 lw 2 lc rgb "#d62728" title "simple search", \
         "" using (row(c, "BoyerMooreSearch")):4 lw 2 lc rgb "#1f77b4" title "Boyer–Moore", \
         "" using (row(c, "KmpSearch")):4 lw 2 lc rgb "#2ca02c" title "Knuth–Morris–Pratt", \
         "" using (row(c, "KMP pass")):4 with lines dt 2 lw 1.5 lc rgb "black" title "KMP pass"
    unset key
}
unset multiplot
