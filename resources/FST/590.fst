999     0       v999/
1       0       'DESPACHO'/
