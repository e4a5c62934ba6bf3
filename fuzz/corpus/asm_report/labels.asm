#LABEL	main	3
#LABEL	main	9
#LABEL	none	x
#SYMCON	a/b	1
