[Aspect Time] by VolarinKEB +9.00

20240320 153005  **   ‘¾—z 0 ‰²—r
-00010101 000000      Œ   90 ‰Î¯
