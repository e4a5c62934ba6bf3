#FIRM B4 t1
#FIRM b1 t2
#BUG BC t3
#FIRM B
#BUG zz:reason
